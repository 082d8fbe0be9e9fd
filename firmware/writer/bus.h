/* The cartridge bus as the writer board wires it to the three I/O ports.
 *   Port A: bus lines AD0-AD7 (address low byte, data low byte, save RAM data)
 *   Port B: bus lines AD8-AD15 (address middle byte, data high byte)
 *   Port C: PC0 ALE  rising edge latches A/B as address bits 0-15
 *           PC1 AHE  rising edge latches A as address bits 16-23
 *           PC2 /WR  the selected memory takes the data on its rising edge
 *           PC3 /RD  the selected memory drives the data while low
 * The address latch counts up by one at the end of every /RD or /WR strobe that selected a
 * memory, so sequential reads and writes need one latch.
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
/* Set by the caller of rom_read_packet when the latch then stands at the next word it wants
 * to read; every latch and every other flash access clears it (the save RAM accesses leave
 * it alone: each run of them starts with a latch of its own). While it is set, the next
 * packet of a sequential read needs no latch. */
extern __bit bus_at_read;
/* Single accesses at the latched address; the latch counts up after each. */
void rom_write(unsigned int word);
void rom_command(unsigned char command);                /* the same byte to both chips */
unsigned int rom_read(void);
/* Unlock, register write, close; `reg_low` is bits 0-15 of the register's word address. */
void rom_register(unsigned int reg_low, unsigned char value);
/* One status read at the latched address: both chips report ready. */
__bit rom_status_ready(void);
/* One buffered write of 32 words from `data` (low byte first; the 64 bytes must not cross a
 * 256-byte page, as no endpoint buffer does) at word address high:low: setup, count, data
 * and confirm. The chips must be ready; they are busy afterwards. */
void rom_program_buffer(volatile __xdata unsigned char *data, unsigned char high,
                        unsigned int low);
/* 32 sequential reads from the latched address on into `data`, low byte first (the 64 bytes
 * must not cross a 256-byte page). Leaves bus_at_read alone. */
void rom_read_packet(volatile __xdata unsigned char *data);
void sram_write(unsigned char value);                   /* at the latched address */
unsigned char sram_read(void);

#endif
