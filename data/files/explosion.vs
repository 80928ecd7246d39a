#version 450
// The shared vertex shader: positions through "wvp", the colour and both texture-coordinate pairs
// handed on to the pixel shader.
layout(location = 0) in vec4 position;
layout(location = 3) in vec4 diffuse;
layout(location = 8) in vec4 texCoord0;
layout(location = 9) in vec4 texCoord1;
layout(location = 0) out vec4 v_Diffuse;
layout(location = 2) out vec4 v_TexCoord0;
layout(location = 3) out vec4 v_TexCoord1;
uniform mat4 wvp;
void main()
{
    gl_Position = vec4(position.xyz, 1.0) * wvp;
    v_Diffuse = diffuse;
    v_TexCoord0 = texCoord0;
    v_TexCoord1 = texCoord1;
}
