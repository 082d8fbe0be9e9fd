#include "console.h"

#include "font.h"
#include "hw.h"

#define CHAR_BLOCK 0    /* font tiles at 0x06000000 */
#define SCREEN_BLOCK 31 /* tile map at 0x0600F800 */
#define TILE_BYTES 32   /* 8x8 pixels, 4 bits each */

static volatile uint16_t* const tile_map = (volatile uint16_t*)(GBA_VRAM + SCREEN_BLOCK * 0x800);

void qz_irq_handler(void);

static void load_font(void) {
  volatile uint32_t* tiles = (volatile uint32_t*)(GBA_VRAM + CHAR_BLOCK * 0x4000);
  for (int c = QZ_FONT_FIRST; c <= QZ_FONT_LAST; ++c) {
    volatile uint32_t* tile = tiles + c * (TILE_BYTES / 4);
    for (int row = 0; row < 8; ++row) {
      uint8_t bits = qz_font[c - QZ_FONT_FIRST][row];
      uint32_t line = 0;
      for (int x = 0; x < 8; ++x) {
        if (bits & (0x80 >> x)) line |= 1u << (x * 4); /* leftmost pixel in the low nibble */
      }
      tile[row] = line;
    }
  }
}

static void load_palettes(uint16_t backdrop) {
  volatile uint16_t* palette = (volatile uint16_t*)GBA_PALETTE;
  static const uint16_t inks[] = {
      0x7FFF, /* QZ_INK_TEXT: white */
      0x03FF, /* QZ_INK_HIGHLIGHT: yellow */
      0x7EE0, /* QZ_INK_HEADING: light blue */
      0x4E73, /* QZ_INK_DIM: grey */
  };
  palette[0] = backdrop;
  for (unsigned bank = 0; bank < sizeof inks / sizeof inks[0]; ++bank) palette[bank * 16 + 1] = inks[bank];
}

void qz_console_init(uint16_t backdrop) {
  REG_DISPCNT = 0x0080; /* forced blank while VRAM is filled */
  load_font();
  load_palettes(backdrop);
  qz_console_clear();
  REG_BG0CNT = BGCNT_CHAR_BASE(CHAR_BLOCK) | BGCNT_SCREEN_BASE(SCREEN_BLOCK);
  REG_DISPCNT = DISPCNT_MODE0 | DISPCNT_BG0;

  BIOS_IRQ_HANDLER = (uint32_t)qz_irq_handler;
  REG_DISPSTAT = DISPSTAT_VBLANK_IRQ;
  REG_IE = IRQ_VBLANK;
  REG_IME = 1;
}

void qz_console_print(int col, int row, const char* text, enum qz_ink ink) {
  if (row < 0 || row >= QZ_CONSOLE_ROWS) return;
  for (; *text && col < QZ_CONSOLE_COLUMNS; ++text, ++col) {
    if (col < 0) continue;
    uint8_t c = (uint8_t)*text;
    if (c < QZ_FONT_FIRST || c > QZ_FONT_LAST) c = '?';
    tile_map[row * 32 + col] = (uint16_t)(c | ((unsigned)ink << 12));
  }
}

void qz_console_clear_row(int row) {
  for (int col = 0; col < 32; ++col) tile_map[row * 32 + col] = ' ';
}

void qz_console_clear(void) {
  for (int row = 0; row < 32; ++row) qz_console_clear_row(row);
}

void qz_console_wait_frame(void) {
  __asm__ volatile("swi 0x05" ::: "r0", "r1", "r2", "r3", "memory"); /* VBlankIntrWait */
}

int qz_format_uint(char* out, uint32_t value, int width) {
  char digits[10];
  int n = 0;
  do {
    digits[n++] = (char)('0' + value % 10);
    value /= 10;
  } while (value != 0);
  int written = 0;
  for (int pad = width - n; pad > 0; --pad) out[written++] = ' ';
  while (n > 0) out[written++] = digits[--n];
  return written;
}
