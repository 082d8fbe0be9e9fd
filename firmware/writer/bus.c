/* Strobe timing is not a concern at this speed: every port write takes at least 333 ns (a
 * two-cycle MOVX), more than the cartridge's access time, so a strobe is simply two writes to
 * port C. The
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
__bit bus_at_read;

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
  bus_at_read = 0;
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
  bus_at_read = 0;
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
  bus_at_read = 0;
  OEA = 0x00;
  OEB = 0x00;
  OUTC = idle_lines & ~(LINE_CS | LINE_RD);
  low = PINSA;
  high = PINSB;
  OUTC = idle_lines;
  return ((unsigned int)high << 8) | low;
}

/* The bus routines of the write path, in assembly: at 4 clocks per cycle every C-generated
 * DPTR load would cost more than the strobe it serves. Ports A-C and their enables are reached
 * with MOVX @R0/@R1 in page 0x7F (MPAGE): R0 = OUTA (OUTB is R0 + 1), R1 = OUTC. */

__bit rom_status_ready(void) __naked
{
  __asm
    clr   _bus_at_read
    mov   _MPAGE,#0x7F
    mov   r1,#0x9C          ; OEA, OEB: the chips drive the bus
    clr   a
    movx  @r1,a
    inc   r1
    movx  @r1,a
    mov   r1,#0x98          ; OUTC: /RD and /CS low
    mov   a,_idle_lines
    anl   a,#0xE7
    movx  @r1,a
    mov   r0,#0x99          ; PINSA, PINSB
    movx  a,@r0
    mov   r2,a
    inc   r0
    movx  a,@r0
    anl   a,r2
    mov   r2,a
    mov   a,_idle_lines
    movx  @r1,a
    mov   a,r2
    rlc   a                 ; ready bit of both chips into C, the return value
    ret
  __endasm;
}

/* One buffered write: the setup and count words at the buffer's first address, the 32 data
 * words from `data` (in DPTR on entry; it steps through the low byte only) on the counting
 * latch, and the confirm at the first address again. Three latches and 35 strobes, no loop:
 * 20 cycles a data word. */
void rom_program_buffer(volatile __xdata unsigned char *data, unsigned char high,
                        unsigned int low) __naked
{
  (void)data;
  (void)high;
  (void)low;
  __asm
    clr   _bus_at_read
    mov   _MPAGE,#0x7F
    mov   r1,#0x9C          ; OEA, OEB: the board drives the bus
    mov   a,#0xFF
    movx  @r1,a
    inc   r1
    movx  @r1,a
    mov   r0,#0x96
    mov   r1,#0x98
    mov   r2,_idle_lines    ; R2: lines at rest
    mov   a,r2
    anl   a,#0xEB
    mov   r3,a              ; R3: /WR and /CS low
    mov   a,r2
    orl   a,#0x02
    mov   r4,a              ; R4: AHE high
    mov   a,r2
    orl   a,#0x01
    mov   r5,a              ; R5: ALE high

    ; The first address of the buffer: the high byte on AHE, the low word on ALE. A macro, not a
    ; subroutine: LCALL and RET (4 cycles each) would add 24 cycles to every packet.
    .macro latch_buffer_address
    mov   a,_rom_program_buffer_PARM_2
    movx  @r0,a
    mov   a,r4
    movx  @r1,a
    mov   a,r2
    movx  @r1,a
    mov   a,_rom_program_buffer_PARM_3
    movx  @r0,a
    inc   r0
    mov   a,(_rom_program_buffer_PARM_3 + 1)
    movx  @r0,a
    dec   r0
    mov   a,r5
    movx  @r1,a
    mov   a,r2
    movx  @r1,a
    .endm

    latch_buffer_address

    mov   a,#QZ_FLASH_WRITE_TO_BUFFER
    movx  @r0,a
    inc   r0
    movx  @r0,a
    dec   r0
    mov   a,r3
    movx  @r1,a
    mov   a,r2
    movx  @r1,a
    mov   a,#QZ_FLASH_BUFFER_COUNT
    movx  @r0,a
    inc   r0
    movx  @r0,a
    dec   r0
    mov   a,r3
    movx  @r1,a
    mov   a,r2
    movx  @r1,a

    latch_buffer_address

    .rept 32
    movx  a,@dptr
    inc   dpl
    movx  @r0,a
    movx  a,@dptr
    inc   dpl
    inc   r0
    movx  @r0,a
    dec   r0
    mov   a,r3
    movx  @r1,a
    mov   a,r2
    movx  @r1,a
    .endm

    latch_buffer_address

    mov   a,#QZ_FLASH_CONFIRM
    movx  @r0,a
    inc   r0
    movx  @r0,a
    mov   a,r3
    movx  @r1,a
    mov   a,r2
    movx  @r1,a
    ret
  __endasm;
}

/* 32 sequential reads into `data` (in DPTR on entry; it steps through the low byte only):
 * R0 = PINSA (PINSB is R0 + 1), R1 = OUTC; 20 cycles a word. */
void rom_read_packet(volatile __xdata unsigned char *data) __naked
{
  (void)data;
  __asm
    mov   _MPAGE,#0x7F
    mov   r1,#0x9C          ; OEA, OEB: the chips drive the bus
    clr   a
    movx  @r1,a
    inc   r1
    movx  @r1,a
    mov   r0,#0x99
    mov   r1,#0x98
    mov   r2,_idle_lines    ; R2: lines at rest
    mov   a,r2
    anl   a,#0xE7
    mov   r3,a              ; R3: /RD and /CS low

    .rept 32
    mov   a,r3
    movx  @r1,a
    movx  a,@r0
    movx  @dptr,a
    inc   dpl
    inc   r0
    movx  a,@r0
    movx  @dptr,a
    inc   dpl
    dec   r0
    mov   a,r2
    movx  @r1,a
    .endm
    ret
  __endasm;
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
