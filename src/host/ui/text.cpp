/*
 * Tells layouts how large a label wants to be and notices when that answer may have changed.
 * preferredSize asks the installed measurer, or falls back to an estimate that counts characters.
 * The measurer and its version number are static and shared by all texts; the UI system compares
 * the version to learn that layouts need redoing. Changes to a single text are found by polling
 * its fields against the copies kept from the previous layout poll.
 */
#include "host/ui/text.h"

#include <algorithm>

#include "host/content/type_registry.h"

namespace host {
namespace {

Text::Measurer& CurrentMeasurer() {
  // Starts as an empty function, which tests false and so selects the estimate.
  static Text::Measurer measurer;
  return measurer;
}

std::uint64_t& MeasurerVersion() {
  static std::uint64_t version = 0;
  return version;
}

// Counts visible characters per line (UTF-8 continuation bytes and rich-text tags do not count).
glm::vec2 EstimateSize(const Text& text) {
  // Lines start at 1, so an empty string still has the height of one line: 16.8 at font size 14
  // with line spacing 1.
  int longest = 0, current = 0, lines = 1;
  bool inTag = false;
  for (const char c : text.text) {
    // The tag opens before the counting and closes after it, so neither bracket is counted:
    // "<b>Hi</b>" counts 2.
    if (text.richText && c == '<') inTag = true;
    if (!inTag && c == '\n') {
      longest = std::max(longest, current);
      current = 0;
      ++lines;
    } else if (!inTag && (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      // Counts only the first byte of a character: é is C3 A9, and A9 masked with C0 gives 80, so
      // it is skipped.
      ++current;
    }
    if (text.richText && c == '>') inTag = false;
  }
  // The last line has no line break after it to record its length.
  longest = std::max(longest, current);
  const float em = static_cast<float>(text.fontSize);
  // For "ab" above "abcd" at size 20 this gives 4 × 20 × 0.55 = 44 wide and 2 × 20 × 1.2 = 48
  // high.
  return {longest * em * 0.55f, lines * em * 1.2f * text.lineSpacing};
}

}  // namespace

void Text::Register(TypeRegistry& registry) {
  registry.Enum<FontStyle>("FontStyle", {{"Normal", FontStyle::Normal},
                                         {"Bold", FontStyle::Bold},
                                         {"Italic", FontStyle::Italic},
                                         {"BoldAndItalic", FontStyle::BoldAndItalic}});
  registry.Enum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                           {"UpperCenter", TextAnchor::UpperCenter},
                                           {"UpperRight", TextAnchor::UpperRight},
                                           {"MiddleLeft", TextAnchor::MiddleLeft},
                                           {"MiddleCenter", TextAnchor::MiddleCenter},
                                           {"MiddleRight", TextAnchor::MiddleRight},
                                           {"LowerLeft", TextAnchor::LowerLeft},
                                           {"LowerCenter", TextAnchor::LowerCenter},
                                           {"LowerRight", TextAnchor::LowerRight}});
  registry.Enum<HorizontalWrapMode>("HorizontalWrapMode",
                                    {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
  registry.Enum<VerticalWrapMode>("VerticalWrapMode",
                                  {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}});
  registry.Type<Text>("Text")
      .Base<Graphic>()
      .Field("text", &Text::text)
      .Field("font", &Text::font)
      .Field("fontSize", &Text::fontSize)
      .Field("fontStyle", &Text::fontStyle)
      .Field("alignment", &Text::alignment)
      .Field("richText", &Text::richText)
      .Field("horizontalOverflow", &Text::horizontalOverflow)
      .Field("verticalOverflow", &Text::verticalOverflow)
      .Field("lineSpacing", &Text::lineSpacing)
      .Method("set_text", &Text::set_text);
}

float Text::preferredSize(int axis) const {
  const Measurer& measurer = CurrentMeasurer();
  const glm::vec2 size = measurer ? measurer(*this) : EstimateSize(*this);
  return size[axis];
}

void Text::SetMeasurer(Measurer measurer) {
  CurrentMeasurer() = std::move(measurer);
  ++MeasurerVersion();
}

std::uint64_t Text::measurerVersion() { return MeasurerVersion(); }

unsigned Text::PollUiChanges(bool sizesLayout) {
  // Outside a layout the copies are left to go stale, so a text that later joins one reports any
  // difference at its first layout poll.
  return PollDrawnFields() | (sizesLayout ? PollLayoutFields() : k_NoChange);
}

unsigned Text::PollLayoutFields() {
  unsigned changes = k_NoChange;
  if (text != m_PolledText || fontSize != m_PolledFontSize || fontStyle != m_PolledFontStyle ||
      richText != m_PolledRichText || lineSpacing != m_PolledLineSpacing || font != m_PolledFont) {
    // The copies are updated together, so a change is reported once. m_PolledFont starts empty,
    // which makes the first poll of a text with a font name report a change.
    m_PolledText = text;
    m_PolledFont = font;
    m_PolledFontSize = fontSize;
    m_PolledFontStyle = fontStyle;
    m_PolledRichText = richText;
    m_PolledLineSpacing = lineSpacing;
    changes |= k_ChangedLayout;
  }
  return changes;
}

}  // namespace host
