// Painting board: passes the sprite's quad through; every board mode shares it.
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;

uniform mat4 u_MVPMatrix;

varying vec2 v_texCoord;
varying vec4 v_color;

void main()
{
    gl_Position = u_MVPMatrix * vec4(a_position, 0.0, 1.0);
    // The painted texture is sampled with the base picture's coordinates:
    // both cover the same board.
    v_texCoord = a_texCoord;
    v_color = a_color;
}
