/* A demo game: shows its own header title and counts its boots in save RAM. Built in several
 * variants that differ only in colour and title, so that tests and users can tell them apart
 * after the boot loader has started one. */
#include <stdint.h>

#include "console.h"
#include "hw.h"

#ifndef QZ_DEMO_BACKDROP
#error "QZ_DEMO_BACKDROP must give the background colour"
#endif

/* Save libraries announce themselves with such a marker; the manager reserves save RAM for a
 * game by it (two 16 KB units for SRAM). */
__attribute__((used, section(".rodata.marker"))) static const char save_marker[] = "SRAM_V100";

/* The counter record at the start of the game's save RAM: magic, then the count, little-endian.
 * Save RAM has an 8-bit bus, so it is read and written byte by byte. */
static volatile uint8_t* const save_ram = (volatile uint8_t*)GBA_SRAM;
static const char magic[4] = {'Q', 'Z', 'D', 'M'};

static uint32_t next_boot_count(void) {
  uint32_t count = 0;
  int valid = 1;
  for (int i = 0; i < 4; ++i) valid &= save_ram[i] == (uint8_t)magic[i];
  if (valid) {
    for (int i = 0; i < 4; ++i) count |= (uint32_t)save_ram[4 + i] << (8 * i);
  }
  ++count;
  for (int i = 0; i < 4; ++i) save_ram[4 + i] = (uint8_t)(count >> (8 * i));
  for (int i = 0; i < 4; ++i) save_ram[i] = (uint8_t)magic[i];
  return count;
}

int main(void) {
  qz_console_init(QZ_DEMO_BACKDROP);
  uint32_t boots = next_boot_count();

  char title[13];
  const volatile uint8_t* header_title = (const volatile uint8_t*)(GBA_ROM + 0xA0);
  int n = 0;
  while (n < 12 && header_title[n] != 0) {
    title[n] = (char)header_title[n];
    ++n;
  }
  title[n] = '\0';

  char count[11];
  count[qz_format_uint(count, boots, 0)] = '\0';

  qz_console_print(1, 0, "QZ DEMO GAME", QZ_INK_HEADING);
  qz_console_print(2, 6, title, QZ_INK_HIGHLIGHT);
  qz_console_print(2, 8, "BOOTS:", QZ_INK_TEXT);
  qz_console_print(9, 8, count, QZ_INK_TEXT);
  qz_console_print(2, 10, "SAVE RAM KEEPS THE COUNT", QZ_INK_DIM);
  for (;;) qz_console_wait_frame();
}
