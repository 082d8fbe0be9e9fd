/* The 8x8 font of the boot loader and the demo games, also used by the emulator tests to
 * read text back from the screen. */
#ifndef QZ_GBA_FONT_H
#define QZ_GBA_FONT_H

#include <stdint.h>

#define QZ_FONT_FIRST 0x20 /* ' ' */
#define QZ_FONT_LAST 0x7E  /* '~' */
#define QZ_FONT_GLYPHS (QZ_FONT_LAST - QZ_FONT_FIRST + 1)

#ifdef __cplusplus
extern "C" {
#endif

/* One glyph per printable ASCII character, eight rows from the top, bit 7 the leftmost pixel.
 * Glyphs are 5 pixels wide in columns 1..5; columns 0, 6 and 7 are always blank, so the right
 * column of a character cell always shows the background. */
extern const uint8_t qz_font[QZ_FONT_GLYPHS][8];

#ifdef __cplusplus
}
#endif

#endif
