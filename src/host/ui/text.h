#pragma once
// Text: a label drawn in its rectangle. With `richText` (the default) the string may carry <b>,
// <i>, <color=#rrggbb[aa]> and <size=N> tags. `fontSize` is in canvas units (the drawn size in
// pixels is fontSize × the canvas scale). Text wraps at the rectangle's width unless
// `horizontalOverflow` is Overflow, and is cut at its height unless `verticalOverflow` is Overflow.
//
// Layout groups and content size fitters ask a text for its preferred size. The host cannot measure
// glyphs, so it estimates (0.55 em per character, 1.2 em per line) unless the client installs a
// measurer with real font metrics (SetMeasurer). A change of the string or the font settings of a
// text that sizes a layout lays that layout out again.

#include <cstdint>
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "host/ui/graphic.h"
#include "host/ui/ui_types.h"

namespace host {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text final : public Graphic {
 public:
  static void Register(TypeRegistry& registry);

  Text() { color = Color(0.196f, 0.196f, 0.196f, 1.0f); }

  std::string text;
  std::string font = "DejaVuSans";
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  float lineSpacing = 1.0f;

  // For configured events ("method": "set_text").
  void set_text(std::string value) { text = std::move(value); }

  float preferredSize(int axis) const override;
  const Text* asText() const override { return this; }
  float preferredWidth() const { return preferredSize(0); }
  float preferredHeight() const { return preferredSize(1); }

  // Measures a string's unwrapped size in canvas units (width of the longest line, height of all).
  using Measurer = std::function<glm::vec2(const Text& text)>;
  static void SetMeasurer(Measurer measurer);
  // Changes whenever a measurer is installed or removed (layouts are then redone).
  static std::uint64_t measurerVersion();

  unsigned PollUiChanges(bool sizesLayout) override;
  // The settings a layout measures with, compared with the last layout's (PollUiChanges).
  unsigned PollLayoutFields();

 private:
  // The settings the last layout measured with.
  std::string m_PolledText, m_PolledFont;
  int m_PolledFontSize = 14;
  FontStyle m_PolledFontStyle = FontStyle::Normal;
  bool m_PolledRichText = true;
  float m_PolledLineSpacing = 1.0f;
};

}  // namespace host
