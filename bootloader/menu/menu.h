/* The game menu: one page of titles with their sizes, a cursor, page turning. */
#ifndef QZ_BOOT_MENU_H
#define QZ_BOOT_MENU_H

#include "scan.h"

#define QZ_MENU_PAGE_ROWS 14u

/* Shows the games and returns the index of the one chosen with A or Start. With no games it
 * shows a message and never returns. */
unsigned qz_menu_choose(const struct qz_boot_entry* entries, unsigned count);

#endif
