// Painting board, colouring-book mode: paint goes on like a marker on paper.
//
// u_texture  the base picture: a colouring page (light areas, dark outlines)
// u_texture1 the painted texture (premultiplied colour)
//
// Where there is no paint the base shows as it is. Where there is paint its
// colour is multiplied by the base's brightness, so the outlines and shading
// of the page stay dark on top of any colour. The base's alpha cuts out
// everything outside the page. Output is premultiplied.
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
    vec4 paint = texture2D(u_texture1, v_texCoord);
    float shade = 0.0;
    if (base.a > 0.0) {
        shade = dot(base.rgb / base.a, vec3(0.299, 0.587, 0.114));
    }
    vec3 rgb = base.rgb * (1.0 - paint.a) + paint.rgb * shade * base.a;
    gl_FragColor = vec4(rgb, base.a);
}
