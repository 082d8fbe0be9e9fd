/* A 30 x 20 character text screen on background 0, with the 8x8 font loaded so that tile n
 * shows ASCII character n. */
#ifndef QZ_GBA_CONSOLE_H
#define QZ_GBA_CONSOLE_H

#include <stdint.h>

#define QZ_CONSOLE_COLUMNS 30
#define QZ_CONSOLE_ROWS 20

/* Text colours: each is a palette bank whose colour 1 is the ink. */
enum qz_ink { QZ_INK_TEXT = 0, QZ_INK_HIGHLIGHT = 1, QZ_INK_HEADING = 2, QZ_INK_DIM = 3 };

/* Loads the font and palettes, clears the screen, turns the display on and starts the
 * vertical blank interrupt. `backdrop` is the background colour (15-bit BGR). */
void qz_console_init(uint16_t backdrop);

/* Writes `text` from column `col` of `row`, clipped at the right edge; characters the font does
 * not have show as '?'. */
void qz_console_print(int col, int row, const char* text, enum qz_ink ink);

/* Blanks one row, or the whole screen. */
void qz_console_clear_row(int row);
void qz_console_clear(void);

/* Sleeps until the next vertical blank. */
void qz_console_wait_frame(void);

/* Right-aligns the decimal digits of `value` in `width` characters at `out` (no terminator);
 * returns the number of characters written (more than `width` when the number is wider). */
int qz_format_uint(char* out, uint32_t value, int width);

#endif
