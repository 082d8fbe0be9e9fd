/* The cartridge bus as the writer board wires it to the three I/O ports.
 *   Port A: bus lines AD0-AD7 (address low byte, data low byte, save RAM data)
 *   Port B: bus lines AD8-AD15 (address middle byte, data high byte)
 *   Port C: PC0 ALE  rising edge latches A/B as address bits 0-15
 *           PC1 AHE  rising edge latches A as address bits 16-23
 *           PC2 /WR  the selected memory takes the data on its rising edge
 *           PC3 /RD  the selected memory drives the data while low; the address
 *                    latch counts up by one on its rising edge (sequential reads)
 *           PC4 /CS  flash and control registers selected
 *           PC5 /CS2 save RAM selected
 *           PC6 LAMP session lamp, lit in the working state
 *           PC7 not connected */
#ifndef QZ_FW_BUS_H
#define QZ_FW_BUS_H

void bus_rest(void);  /* ports A and B float, strobes and selects inactive, lamp off */
void bus_work(void);  /* lamp on; the bus routines drive the ports as they need */
__bit bus_is_working(void);

void bus_latch(unsigned char high, unsigned int low);  /* 24-bit word address */
void rom_write(unsigned int word);                      /* at the latched address */
void rom_command(unsigned char command);                /* the same byte to both chips */
unsigned int rom_read(void);                            /* then the latch counts up */
/* Unlock, register write, close; `reg_low` is bits 0-15 of the register's word address. */
void rom_register(unsigned int reg_low, unsigned char value);
/* `count` words from `data` (low byte first) to consecutive word addresses from high:low,
 * one latch and one strobe each; the latch is left at the last word. */
void rom_write_words(unsigned char high, unsigned int low,
                     volatile __xdata unsigned char *data, unsigned char count);
/* `count` sequential reads from the latched address on into `data`, low byte first. */
void rom_read_words(volatile __xdata unsigned char *data, unsigned char count);
void sram_write(unsigned char value);                   /* at the latched address */
unsigned char sram_read(void);                          /* then the latch counts up */

#endif
