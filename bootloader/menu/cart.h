/* Starting a game: programs the cartridge's mapping registers and resets into the game. */
#ifndef QZ_BOOT_CART_H
#define QZ_BOOT_CART_H

#include <stdint.h>

#include "scan.h"

/* One 16-bit store on the cartridge bus. */
struct qz_bus_write {
  uint32_t address; /* GBA address */
  uint32_t value;
};

/* The stores that map `entry`'s save units and blocks into the GBA's windows; returns their
 * number (at most QZ_START_WRITES). Both register writes are full unlock sequences. */
#define QZ_START_WRITES 12u
unsigned qz_start_sequence(const struct qz_boot_entry* entry, struct qz_bus_write* writes);

/* Runs the stores from IWRAM and resets the GBA into 0x08000000, where the game now is.
 * Never returns. */
void qz_start_game(const struct qz_boot_entry* entry) __attribute__((noreturn));

#endif
