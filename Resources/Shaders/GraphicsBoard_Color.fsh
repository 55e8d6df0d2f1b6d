// Painting board, colour mode: shows only the paint.
//
// u_texture  the base picture; only its alpha is used, as a mask
// u_texture1 the painted texture (premultiplied colour, transparent where
//            nothing was painted)
//
// The base's colour never shows, so an opaque black base over the whole
// screen leaves the screen below visible wherever there is no paint.
// Output is premultiplied, for the blend (ONE, ONE_MINUS_SRC_ALPHA).
#ifdef GL_ES
precision mediump float;
#endif

uniform sampler2D u_texture;
uniform sampler2D u_texture1;

varying vec2 v_texCoord;
varying vec4 v_color;

void main()
{
    float mask = texture2D(u_texture, v_texCoord).a;
    vec4 paint = texture2D(u_texture1, v_texCoord);
    gl_FragColor = paint * (mask * v_color.a);
}
