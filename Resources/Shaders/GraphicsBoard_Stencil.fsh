// Painting board, stencil mode: painting uncovers the base picture.
//
// u_texture  the base picture, hidden until painted over
// u_texture1 the painted texture; only its alpha is used, as the stencil
//
// Each stroke reveals the base where it goes (a scratch card); the eraser
// covers it again. The paint's colour does not matter. Output is
// premultiplied.
#ifdef GL_ES
precision mediump float;
#endif

uniform sampler2D u_texture;
uniform sampler2D u_texture1;

varying vec2 v_texCoord;
varying vec4 v_color;

void main()
{
    vec4 base = texture2D(u_texture, v_texCoord) * v_color;
    float stencil = texture2D(u_texture1, v_texCoord).a;
    gl_FragColor = base * stencil;
}
