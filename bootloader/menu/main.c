/* The boot loader: lists the games found behind it on the cartridge and starts the chosen one. */
#include "cart.h"
#include "console.h"
#include "menu.h"
#include "scan.h"

#include "hw.h"

static struct qz_boot_entry entries[QZ_BOOT_MAX_IMAGES];

int main(void) {
  qz_console_init(0x2000); /* dark blue */
  unsigned count = qz_boot_scan((const uint8_t*)GBA_ROM, GBA_ROM_WINDOW, entries);
  unsigned chosen = qz_menu_choose(entries, count);
  qz_start_game(&entries[chosen]);
}
