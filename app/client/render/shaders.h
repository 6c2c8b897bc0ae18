/*
 * Holds the GLSL text as compile-time string views, in pairs of a vertex and a fragment stage that
 * must be linked together, since outputs and inputs match by name and type. Data enters through
 * fixed attribute locations, so a vertex array has to follow the order and component counts
 * declared here, while uniforms are found by name. The world shaders place geometry with a
 * view-projection matrix, whereas the sky writes clip space directly and the UI converts from
 * pixels. Soft edges scale only alpha and leave rgb alone, so the results suit blending with
 * non-premultiplied colour.
 */
#pragma once
// GLSL 3.30 sources of the renderer's programs. Colours stay in display space end to end, so a red
// material in data is red on screen; shading only scales it.

#include <string_view>

namespace client::shaders {

// Full-screen triangle; the fragment reconstructs the view ray and shades a vertical gradient.
inline constexpr std::string_view k_SkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The ray comes from unprojecting the pixel at the near and far planes and subtracting, so no
// camera position is needed; both points must be divided by w first. Exponents below 1 make the
// gradient change fastest near the horizon: at y = 0.1 the colour is already about 28% of the way
// to the top, and at y = -0.1 about 40% to the bottom. uLightDirection points from the sun into
// the scene and must have unit length. Looking straight at the sun adds 0.43 of its colour; some
// 26 degrees away only the broad lobe remains, adding about 0.03.
inline constexpr std::string_view k_SkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyBottom;
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
out vec4 fragColour;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec4 near = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec3 ray = normalize(far.xyz / far.w - near.xyz / near.w);
    float y = ray.y;
    vec3 colour = (y >= 0.0) ? mix(uSkyHorizon, uSkyTop, pow(clamp(y, 0.0, 1.0), 0.55))
                             : mix(uSkyHorizon, uSkyBottom, pow(clamp(-y, 0.0, 1.0), 0.4));
    // A soft glow around the sun.
    float sun = max(dot(ray, -uLightDirection), 0.0);
    colour += uLightColour * (pow(sun, 64.0) * 0.35 + pow(sun, 8.0) * 0.08);
    fragColour = vec4(colour, 1.0);
}
)";

// Instanced lit meshes: per instance a model matrix (4 columns) and a colour.
inline constexpr std::string_view k_MeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColour;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec2 uBend;  // bend × bendScale (render_frame.h); zero leaves the mesh straight
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColour;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec2 away = world.xz - uCameraPosition.xz;
    world.xy += uBend * dot(away, away);
    vWorld = world.xyz;
    // Model matrices are translate-rotate-scale (no shear), so dividing by each axis' squared scale
    // gives the inverse-transpose normal without inverting a matrix per vertex.
    mat3 basis = mat3(model);
    vNormal = basis * (aNormal / vec3(dot(basis[0], basis[0]), dot(basis[1], basis[1]), dot(basis[2], basis[2])));
    vColour = iColour;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr std::string_view k_MeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColour;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFillColour;
uniform vec3 uFogColour;
uniform vec2 uFogRange;
uniform float uGroundHeight;
// Sun shadows (uShadowOn 1): a filtered comparison against the shadow map, looked up a little off
// the surface along its normal so surfaces do not shadow themselves.
uniform float uShadowOn;
uniform mat4 uLightViewProjection;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
out vec4 fragColour;
float SunVisible(vec3 n) {
    if (uShadowOn < 0.5) return 1.0;
    vec4 light = uLightViewProjection * vec4(vWorld + n * 0.05, 1.0);
    vec3 c = light.xyz / light.w * 0.5 + 0.5;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    // Four comparison taps half a texel apart, each filtered over 2×2 texels by the sampler: a soft
    // edge about three texels wide for the price of four lookups.
    float sum = texture(uShadowMap, vec3(c.xy + vec2(-0.5, -0.5) * uShadowTexel, c.z - 0.0008));
    sum += texture(uShadowMap, vec3(c.xy + vec2(0.5, -0.5) * uShadowTexel, c.z - 0.0008));
    sum += texture(uShadowMap, vec3(c.xy + vec2(-0.5, 0.5) * uShadowTexel, c.z - 0.0008));
    sum += texture(uShadowMap, vec3(c.xy + vec2(0.5, 0.5) * uShadowTexel, c.z - 0.0008));
    return sum * 0.25;
}
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toLight = -uLightDirection;
    vec3 toEye = normalize(uCameraPosition - vWorld);
    float sun = mix(0.12, 1.0, SunVisible(n));
    // Wrapped diffuse keeps the dark side from going flat; hemisphere ambient tints by facing.
    float diffuse = max((dot(n, toLight) + 0.25) / 1.25, 0.0) * sun;
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    // A fill from the sky on the side away from the sun (a key-to-fill ratio of about 2:1), so faces
    // turned from the light keep their shape and colour instead of reading as holes; lit faces get none.
    ambient += uFillColour * clamp(0.35 - dot(n, toLight), 0.0, 1.0);
    float specular = pow(max(dot(n, normalize(toLight + toEye)), 0.0), 32.0) * 0.18 * sun;
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.12;
    // Surfaces close to the ground darken a little, so objects sit on it.
    float contact = mix(0.78, 1.0, smoothstep(0.0, 0.7, vWorld.y - uGroundHeight));
    vec3 colour = vColour.rgb * (ambient * contact + uLightColour * diffuse) + uLightColour * specular
                  + uAmbientSky * rim;
    float fog = smoothstep(uFogRange.x, uFogRange.y, distance(uCameraPosition, vWorld));
    fragColour = vec4(mix(colour, uFogColour, fog), vColour.a);
}
)";

// Soft dark patches on the ground under shadow casters: per instance the footprint's centre, strength
// and shape, and its two half axes grown by k_ShadowMargin; round casters get an ellipse, boxes a
// rounded rectangle.
inline constexpr std::string_view k_ShadowVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPlacement;
layout(location = 2) in vec4 iAxes;
uniform mat4 uViewProjection;
uniform float uGroundHeight;
out vec2 vCorner;
flat out float vStrength;
flat out float vShape;
void main() {
    vCorner = aCorner;
    vStrength = iPlacement.z;
    vShape = iPlacement.w;
    vec2 ground = iPlacement.xy + iAxes.xy * aCorner.x + iAxes.zw * aCorner.y;
    gl_Position = uViewProjection * vec4(ground.x, uGroundHeight + 0.015, ground.y, 1.0);
}
)";

// Here d is a signed distance in footprint units, negative inside, so the soft edge stretches with
// the footprint's axes. The box is a core of half size 0.8 rounded by 0.2: at p = (1, 0), q is
// (0.2, -0.8) and d is 0, the same edge as the ellipse. uMargin must equal the factor by which the
// axes were grown. With 1.4, the middle of a quad side has d = 0.4, where alpha reaches 0, so the
// quad's border never shows; the footprint's edge keeps about 67% of the strength, and full
// strength starts at d = -0.25.
inline constexpr std::string_view k_ShadowFragment = R"(#version 330 core
in vec2 vCorner;
flat in float vStrength;
flat in float vShape;
uniform float uMargin;
out vec4 fragColour;
void main() {
    vec2 p = vCorner * uMargin;  // 1.0 is the footprint's edge
    float d;
    if (vShape > 0.5) {
        vec2 q = abs(p) - vec2(1.0 - 0.2);
        d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - 0.2;
    } else {
        d = length(p) - 1.0;
    }
    float alpha = vStrength * (1.0 - smoothstep(-0.25, uMargin - 1.0, d));
    fragColour = vec4(0.05, 0.06, 0.10, alpha);
}
)";

// Camera-facing particle quads: per instance (position, size), colour, rotation.
inline constexpr std::string_view k_ParticleVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iColour;
layout(location = 3) in float iRotation;
uniform mat4 uView;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColour;
void main() {
    vec3 right = vec3(uView[0][0], uView[1][0], uView[2][0]);
    vec3 up = vec3(uView[0][1], uView[1][1], uView[2][1]);
    float c = cos(iRotation), s = sin(iRotation);
    vec2 corner = vec2(c * aCorner.x - s * aCorner.y, s * aCorner.x + c * aCorner.y);
    vec3 world = iPositionSize.xyz + (right * corner.x + up * corner.y) * (0.5 * iPositionSize.w);
    vCorner = aCorner;
    vColour = iColour;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Cuts a soft disc out of the quad: full alpha up to r = 0.55, half at 0.775 and none from 1.0,
// which is where the disc touches the middle of the quad's sides. The quad's corners lie at r =
// 1.41 and are discarded, so they cost no blending and can't leave depth behind. Because the
// vertex stage scales by half the size, a particle's size is the disc's diameter. An additive
// blend must take source alpha as its factor for the rim to fade.
inline constexpr std::string_view k_ParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColour;
out vec4 fragColour;
void main() {
    float r = length(vCorner);
    float alpha = 1.0 - smoothstep(0.55, 1.0, r);
    if (alpha <= 0.0) discard;
    fragColour = vec4(vColour.rgb, vColour.a * alpha);
}
)";

// Ribbons arrive as world-space triangles; 'across' runs -1..1 over the strip's width.
inline constexpr std::string_view k_RibbonVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColour;
layout(location = 2) in float aAcross;
uniform mat4 uViewProjection;
out vec4 vColour;
out float vAcross;
void main() {
    vColour = aColour;
    vAcross = aAcross;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Fades the strip towards both long edges: the middle 60% of the width keeps the vertex alpha,
// |across| = 0.8 gets half and the edge itself 0. Nothing is faded along the length here, so a
// tail that thins out has to carry falling alpha in its vertex colours.
inline constexpr std::string_view k_RibbonFragment = R"(#version 330 core
in vec4 vColour;
in float vAcross;
out vec4 fragColour;
void main() {
    float edge = 1.0 - smoothstep(0.6, 1.0, abs(vAcross));
    fragColour = vec4(vColour.rgb, vColour.a * edge);
}
)";

// UI quads in pixels. 'local' is the position inside the item (0..1, y up) for the fill cut-off;
// fill = (method, amount, origin, clockwise) with method 0 = none, 1 horizontal, 2 vertical,
// 3 radial 90, 4 radial 180, 5 radial 360.
inline constexpr std::string_view k_UiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aFill;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColour;
out vec2 vLocal;
flat out vec4 vFill;
void main() {
    vUv = aUv;
    vColour = aColour;
    vLocal = aLocal;
    vFill = aFill;
    vec2 ndc = vec2(aPosition.x / uScreenSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreenSize.y * 2.0);
    gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

// Method and origin arrive as floats, so 0.5 is added before truncating to keep 2.999 from
// becoming 2. The full and empty cases return before the sweep, which would otherwise leave a thin
// line at amount 0. A sweep starts at one end of the range around 'middle', and mod wraps angles
// lying before the start to large values that fail the test. For method 5, origin 0, clockwise,
// amount 0.25: start is 1.5 PI, straight down; a point to the lower left has swept 0.25 PI, within
// the 0.5 PI allowed, while the lower right has 1.75 PI and is dropped.
inline constexpr std::string_view k_UiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColour;
in vec2 vLocal;
flat in vec4 vFill;
uniform sampler2D uTexture;
out vec4 fragColour;
const float PI = 3.14159265;

// True when the point lies inside the swept part of a radial fill around 'centre', whose region
// is centred on direction 'middle' (radians) and spans 'range'.
bool InsideSweep(vec2 p, vec2 centre, float middle, float range, float amount, bool clockwise) {
    vec2 d = p - centre;
    if (dot(d, d) < 1e-10) return amount > 0.0;
    float angle = atan(d.y, d.x);
    float start = clockwise ? middle + range * 0.5 : middle - range * 0.5;
    float swept = clockwise ? start - angle : angle - start;
    swept = mod(swept, 2.0 * PI);
    return swept <= amount * range;
}

bool InsideFill(vec2 p) {
    int method = int(vFill.x + 0.5);
    float amount = clamp(vFill.y, 0.0, 1.0);
    int origin = int(vFill.z + 0.5);
    bool clockwise = vFill.w > 0.5;
    if (method == 0 || amount >= 1.0) return true;
    if (amount <= 0.0) return false;
    if (method == 1) return origin == 0 ? p.x <= amount : p.x >= 1.0 - amount;
    if (method == 2) return origin == 0 ? p.y <= amount : p.y >= 1.0 - amount;
    if (method == 3) {
        // Corners: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
        vec2 corners[4] = vec2[4](vec2(0, 0), vec2(0, 1), vec2(1, 1), vec2(1, 0));
        float middles[4] = float[4](0.25 * PI, -0.25 * PI, -0.75 * PI, 0.75 * PI);
        return InsideSweep(p, corners[origin & 3], middles[origin & 3], 0.5 * PI, amount, clockwise);
    }
    if (method == 4) {
        // Edges: 0 bottom, 1 left, 2 top, 3 right.
        vec2 centres[4] = vec2[4](vec2(0.5, 0), vec2(0, 0.5), vec2(0.5, 1), vec2(1, 0.5));
        float middles[4] = float[4](0.5 * PI, 0.0, -0.5 * PI, PI);
        return InsideSweep(p, centres[origin & 3], middles[origin & 3], PI, amount, clockwise);
    }
    // Radial 360 starts at: 0 bottom, 1 right, 2 top, 3 left.
    float middles[4] = float[4](0.5 * PI, PI, -0.5 * PI, 0.0);
    return InsideSweep(p, vec2(0.5), middles[origin & 3], 2.0 * PI, amount, clockwise);
}

void main() {
    if (!InsideFill(vLocal)) discard;
    fragColour = texture(uTexture, vUv) * vColour;
}
)";

}  // namespace client::shaders
