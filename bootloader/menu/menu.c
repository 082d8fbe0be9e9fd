#include "menu.h"

#include "console.h"
#include "hw.h"
#include "input.h"

#define FIRST_ENTRY_ROW 3
#define STATUS_ROW 18
#define HELP_ROW 19
#define TITLE_COLUMN 2
#define SIZE_COLUMN 15 /* "256.00M": megabits, as the manager shows them */
#define SAVE_COLUMN 23 /* " 256K": kilobits */

static int append_text(char* out, int n, const char* text) {
  while (*text) out[n++] = *text++;
  return n;
}

static void draw_frame(void) {
  qz_console_clear();
  qz_console_print(1, 0, "QZ BOOT LOADER", QZ_INK_HEADING);
}

/* "  1.25M": a block is a quarter megabit, so two decimals are exact. */
static void format_size(char* out, uint16_t blocks) {
  int n = qz_format_uint(out, blocks / 4u, 3);
  out[n++] = '.';
  n += qz_format_uint(out + n, (blocks % 4u) * 25u, 2);
  if (out[n - 2] == ' ') out[n - 2] = '0';
  out[n++] = 'M';
  out[n] = '\0';
}

static void format_save(char* out, uint16_t save_units) {
  int n = qz_format_uint(out, save_units * 128u, 4);
  out[n++] = 'K';
  out[n] = '\0';
}

static void draw_entry(int row, const struct qz_boot_entry* entry, int selected) {
  enum qz_ink ink = selected ? QZ_INK_HIGHLIGHT : QZ_INK_TEXT;
  char text[16];
  qz_console_clear_row(row);
  if (selected) qz_console_print(0, row, ">", ink);
  qz_console_print(TITLE_COLUMN, row, entry->title, ink);
  format_size(text, entry->blocks);
  qz_console_print(SIZE_COLUMN, row, text, ink);
  format_save(text, entry->save_units);
  qz_console_print(SAVE_COLUMN, row, text, ink);
}

/* "GAME 12/127" on the left, "PAGE 1/10" on the right. */
static void draw_status(unsigned cursor, unsigned count) {
  char text[QZ_CONSOLE_COLUMNS + 1];
  unsigned pages = (count + QZ_MENU_PAGE_ROWS - 1) / QZ_MENU_PAGE_ROWS;
  int n = 0;
  qz_console_clear_row(STATUS_ROW);
  n = append_text(text, n, "GAME ");
  n += qz_format_uint(text + n, cursor + 1, 0);
  text[n++] = '/';
  n += qz_format_uint(text + n, count, 0);
  text[n] = '\0';
  qz_console_print(1, STATUS_ROW, text, QZ_INK_DIM);
  n = 0;
  n = append_text(text, n, "PAGE ");
  n += qz_format_uint(text + n, cursor / QZ_MENU_PAGE_ROWS + 1, 0);
  text[n++] = '/';
  n += qz_format_uint(text + n, pages, 0);
  text[n] = '\0';
  qz_console_print(QZ_CONSOLE_COLUMNS - 1 - n, STATUS_ROW, text, QZ_INK_DIM);
}

static void draw_page(const struct qz_boot_entry* entries, unsigned count, unsigned cursor) {
  unsigned first = cursor - cursor % QZ_MENU_PAGE_ROWS;
  for (unsigned i = 0; i < QZ_MENU_PAGE_ROWS; ++i) {
    int row = FIRST_ENTRY_ROW + (int)i;
    if (first + i < count) {
      draw_entry(row, &entries[first + i], first + i == cursor);
    } else {
      qz_console_clear_row(row);
    }
  }
  draw_status(cursor, count);
}

static unsigned move_cursor(unsigned cursor, unsigned count, uint16_t keys) {
  if (keys & KEY_DOWN) cursor = (cursor + 1) % count;
  if (keys & KEY_UP) cursor = (cursor + count - 1) % count;
  if (keys & (KEY_RIGHT | KEY_R)) {
    unsigned next_page = cursor - cursor % QZ_MENU_PAGE_ROWS + QZ_MENU_PAGE_ROWS;
    if (next_page < count) cursor = cursor + QZ_MENU_PAGE_ROWS < count ? cursor + QZ_MENU_PAGE_ROWS : count - 1;
  }
  if (keys & (KEY_LEFT | KEY_L)) cursor = cursor >= QZ_MENU_PAGE_ROWS ? cursor - QZ_MENU_PAGE_ROWS : 0;
  return cursor;
}

unsigned qz_menu_choose(const struct qz_boot_entry* entries, unsigned count) {
  draw_frame();
  if (count == 0) {
    qz_console_print(2, 9, "NO GAMES ON THIS CARTRIDGE", QZ_INK_TEXT);
    for (;;) qz_console_wait_frame();
  }
  qz_console_print(TITLE_COLUMN, 2, "TITLE", QZ_INK_DIM);
  qz_console_print(SIZE_COLUMN + 3, 2, "SIZE", QZ_INK_DIM);
  qz_console_print(SAVE_COLUMN + 1, 2, "SAVE", QZ_INK_DIM);
  qz_console_print(1, HELP_ROW, "A START   L/R PAGE", QZ_INK_DIM);
  unsigned cursor = 0;
  draw_page(entries, count, cursor);
  qz_input_init();
  for (;;) {
    qz_console_wait_frame();
    uint16_t keys = qz_input_poll();
    if (keys & (KEY_A | KEY_START)) return cursor;
    unsigned moved = move_cursor(cursor, count, keys);
    if (moved != cursor) {
      cursor = moved;
      draw_page(entries, count, cursor);
    }
  }
}
