/* The GBA's memory map and the few I/O registers the boot loader and the demo games use. */
#ifndef QZ_GBA_HW_H
#define QZ_GBA_HW_H

#include <stdint.h>

#define QZ_REG16(addr) (*(volatile uint16_t*)(addr))
#define QZ_REG32(addr) (*(volatile uint32_t*)(addr))

/* Memory regions. */
#define GBA_EWRAM 0x02000000UL
#define GBA_IWRAM 0x03000000UL
#define GBA_IO 0x04000000UL
#define GBA_PALETTE 0x05000000UL
#define GBA_VRAM 0x06000000UL
#define GBA_ROM 0x08000000UL       /* cartridge flash, the 32 MB ROM window */
#define GBA_ROM_WINDOW 0x02000000UL
#define GBA_SRAM 0x0E000000UL      /* battery-backed save RAM, 8-bit bus */

/* Display. */
#define REG_DISPCNT QZ_REG16(GBA_IO + 0x000)
#define REG_DISPSTAT QZ_REG16(GBA_IO + 0x004)
#define REG_BG0CNT QZ_REG16(GBA_IO + 0x008)
#define DISPCNT_MODE0 0x0000
#define DISPCNT_BG0 0x0100
#define DISPSTAT_VBLANK_IRQ 0x0008
#define BGCNT_CHAR_BASE(n) ((n) << 2)   /* 16 KB units */
#define BGCNT_SCREEN_BASE(n) ((n) << 8) /* 2 KB units */

/* Keys: active low in REG_KEYINPUT. */
#define REG_KEYINPUT QZ_REG16(GBA_IO + 0x130)
#define KEY_A 0x0001
#define KEY_B 0x0002
#define KEY_SELECT 0x0004
#define KEY_START 0x0008
#define KEY_RIGHT 0x0010
#define KEY_LEFT 0x0020
#define KEY_UP 0x0040
#define KEY_DOWN 0x0080
#define KEY_R 0x0100
#define KEY_L 0x0200
#define KEY_MASK 0x03FF

/* Interrupts. */
#define REG_IE QZ_REG16(GBA_IO + 0x200)
#define REG_IF QZ_REG16(GBA_IO + 0x202)
#define REG_WAITCNT QZ_REG16(GBA_IO + 0x204)
#define REG_IME QZ_REG16(GBA_IO + 0x208)
#define IRQ_VBLANK 0x0001
/* The BIOS calls the handler whose address is here, and VBlankIntrWait watches the flags. */
#define BIOS_IRQ_HANDLER QZ_REG32(GBA_IWRAM + 0x7FFC)
#define BIOS_IRQ_FLAGS QZ_REG16(GBA_IWRAM + 0x7FF8)

#endif
