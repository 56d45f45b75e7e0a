#version 440
// Colour-texture fragment stage: the texture sample tinted by the vertex colour, its alpha lifted by
// 0.20 and capped at 1 as a factor on all four components.

layout(location = 0) in vec2 qt_TexCoord;
layout(location = 1) in vec4 color;

layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
};

layout(binding = 1) uniform sampler2D qt_Texture;

void main()
{
    fragColor = texture(qt_Texture, qt_TexCoord) * min(1.0, color.a + 0.20) * color;
}
