/* Strobe timing is not a concern at this speed: every port write takes at least 166 ns, more
 * than the cartridge's access time, so a strobe is simply two writes to port C. The
 * selects go low together with the strobe and rise with it; the cartridge samples them while
 * the strobe is low. */
#include "bus.h"

#include "an21xx.h"
#include "qz_protocol.h"

#define LINE_ALE 0x01
#define LINE_AHE 0x02
#define LINE_WR 0x04
#define LINE_RD 0x08
#define LINE_CS 0x10
#define LINE_CS2 0x20
#define LINE_LAMP 0x40
#define LINES_IDLE (LINE_WR | LINE_RD | LINE_CS | LINE_CS2)

static unsigned char idle_lines = LINES_IDLE;

void bus_rest(void)
{
  idle_lines = LINES_IDLE;
  OUTC = idle_lines;
  OEA = 0x00;
  OEB = 0x00;
}

void bus_work(void)
{
  idle_lines = LINES_IDLE | LINE_LAMP;
  OUTC = idle_lines;
}

__bit bus_is_working(void)
{
  return (idle_lines & LINE_LAMP) != 0;
}

static void drive(void)
{
  OEA = 0xFF;
  OEB = 0xFF;
}

void bus_latch(unsigned char high, unsigned int low)
{
  drive();
  OUTA = high;
  OUTC = idle_lines | LINE_AHE;
  OUTC = idle_lines;
  OUTA = (unsigned char)low;
  OUTB = (unsigned char)(low >> 8);
  OUTC = idle_lines | LINE_ALE;
  OUTC = idle_lines;
}

void rom_write(unsigned int word)
{
  drive();
  OUTA = (unsigned char)word;
  OUTB = (unsigned char)(word >> 8);
  OUTC = idle_lines & ~(LINE_CS | LINE_WR);
  OUTC = idle_lines;
}

void rom_command(unsigned char command)
{
  rom_write(((unsigned int)command << 8) | command);
}

unsigned int rom_read(void)
{
  unsigned char low, high;
  OEA = 0x00;
  OEB = 0x00;
  OUTC = idle_lines & ~(LINE_CS | LINE_RD);
  low = PINSA;
  high = PINSB;
  OUTC = idle_lines;
  return ((unsigned int)high << 8) | low;
}

void rom_write_words(unsigned char high, unsigned int low,
                     volatile __xdata unsigned char *data, unsigned char count)
{
  unsigned char idle = idle_lines;
  unsigned char strobe = idle & ~(LINE_CS | LINE_WR);
  drive();
  OUTA = high;
  OUTC = idle | LINE_AHE;
  OUTC = idle;
  while (count--) {
    OUTA = (unsigned char)low;
    OUTB = (unsigned char)(low >> 8);
    OUTC = idle | LINE_ALE;
    OUTC = idle;
    OUTA = *data++;
    OUTB = *data++;
    OUTC = strobe;
    OUTC = idle;
    if (++low == 0 && count) {
      OUTA = ++high;
      OUTC = idle | LINE_AHE;
      OUTC = idle;
    }
  }
}

void rom_read_words(volatile __xdata unsigned char *data, unsigned char count)
{
  unsigned char idle = idle_lines;
  unsigned char strobe = idle & ~(LINE_CS | LINE_RD);
  OEA = 0x00;
  OEB = 0x00;
  while (count--) {
    OUTC = strobe;
    *data++ = PINSA;
    *data++ = PINSB;
    OUTC = idle;
  }
}

void rom_register(unsigned int reg_low, unsigned char value)
{
  /* The control registers answer only after the four unlock writes. The sequence goes to
   * both cartridge models' addresses; each model ignores the other's. */
  unsigned int shift = 0;
  for (;;) {
    bus_latch(0xFF, (QZ_UNLOCK_ADDR_A & 0xFFFF) - shift);
    rom_write(QZ_UNLOCK_WORD_1);
    bus_latch(0xFF, (QZ_UNLOCK_ADDR_B & 0xFFFF) - shift);
    rom_write(QZ_UNLOCK_WORD_2);
    bus_latch(0xFF, (QZ_UNLOCK_ADDR_A & 0xFFFF) - shift);
    rom_write(QZ_UNLOCK_WORD_3);
    bus_latch(0xFF, (QZ_UNLOCK_ADDR_B & 0xFFFF) - shift);
    rom_write(QZ_UNLOCK_WORD_4);
    bus_latch(0xFF, reg_low - shift);
    rom_write(value);
    bus_latch(0xFF, (QZ_REG_CLOSE & 0xFFFF) - shift);
    rom_write(0x0000);
    if (shift) {
      break;
    }
    shift = QZ_MODEL2_REG_SHIFT;
  }
}

void sram_write(unsigned char value)
{
  drive();
  OUTA = value;
  OUTC = idle_lines & ~(LINE_CS2 | LINE_WR);
  OUTC = idle_lines;
}

unsigned char sram_read(void)
{
  unsigned char value;
  OEA = 0x00;
  OEB = 0x00;
  OUTC = idle_lines & ~(LINE_CS2 | LINE_RD);
  value = PINSA;
  OUTC = idle_lines;
  return value;
}
