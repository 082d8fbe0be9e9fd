/* Flash commands go to both chips at once as one bus word; a chip is ready when bit 7 of its
 * status byte is set. Data for the host is produced when the host asks for it (the engine
 * reports the IN token it had to refuse), so a packet never holds data from an earlier
 * address. */
#include "commands.h"

#include "an21xx.h"
#include "bus.h"
#include "qz_protocol.h"
#include "timer.h"

#define READY_WORD ((QZ_FLASH_STATUS_READY << 8) | QZ_FLASH_STATUS_READY)
#define READY_LIMIT_MS 8000 /* longer than the chips' slowest block erase */

static unsigned char arg1, arg2, arg3;
#define TARGET_NONE 0 /* no address or offset yet: nothing to read, data is dropped */
#define TARGET_FLASH 1
#define TARGET_SRAM 2

static __bit session;
static unsigned char read_target = TARGET_NONE;
static unsigned char write_target = TARGET_NONE;
static unsigned char bank; /* last save RAM bank selected */
static unsigned char read_high, write_high;  /* word address bits 16-23 */
static unsigned int read_low, write_low;     /* word address bits 0-15 */
static unsigned int sram_read_offset, sram_write_offset;

static void clear_packet(volatile __xdata unsigned char *packet)
{
  unsigned char i;
  for (i = 0; i < QZ_USB_PACKET_SIZE; ++i) {
    packet[i] = 0;
  }
}

/* Reads the status at the latched address until both chips are ready, or gives up when a
 * chip never gets there (a removed cartridge reads as anything). */
static void wait_ready(void)
{
  unsigned int start = timer_now();
  while ((rom_read() & READY_WORD) != READY_WORD) {
    if ((unsigned int)(timer_now() - start) > READY_LIMIT_MS) {
      return;
    }
  }
}

static void set_read_address(void)
{
  read_low = arg1 | ((unsigned int)arg2 << 8);
  read_high = arg3;
  read_target = TARGET_FLASH;
  bus_latch(read_high, read_low);
  bus_at_read = 1;
}

static void set_write_address(void)
{
  rom_command(QZ_FLASH_READ_STATUS);
  wait_ready();
  write_low = arg1 | ((unsigned int)arg2 << 8);
  write_high = arg3;
  write_target = TARGET_FLASH;
  bus_latch(write_high, write_low);
}

static void set_sram_read_offset(void)
{
  sram_read_offset = arg1 | ((unsigned int)arg2 << 8);
  read_target = TARGET_SRAM;
}

static void set_sram_write_offset(void)
{
  sram_write_offset = arg1 | ((unsigned int)arg2 << 8);
  write_target = TARGET_SRAM;
}

static void begin_session(void)
{
  session = 1;
  bus_work();
}

static void end_session(void)
{
  session = 0;
  bus_rest();
}

static void open_rom_access(void)
{
  rom_register(QZ_REG_FLASH_ACCESS & 0xFFFF, QZ_FLASH_ACCESS_ON);
}

static void close_rom_access(void)
{
  rom_register(QZ_REG_FLASH_ACCESS & 0xFFFF, QZ_FLASH_ACCESS_OFF);
}

static void select_sram_bank(void)
{
  bank = arg1;
  rom_register(QZ_REG_SRAM_BANK & 0xFFFF, bank);
}

static void wake_bus(void)
{
  bus_work();
}

static void set_read_mode(void)
{
  rom_command(QZ_FLASH_READ_ARRAY);
}

static void send_reply(unsigned int first, unsigned int second)
{
  volatile __xdata unsigned char *reply = EP_BUF(IN4BUF_ADDR);
  if (IN4CS & bmEPBUSY) {
    return; /* the host left the last reply unread: it is still the one it will get */
  }
  clear_packet(reply);
  reply[0] = (unsigned char)first;
  reply[1] = (unsigned char)(first >> 8);
  reply[2] = (unsigned char)second;
  reply[3] = (unsigned char)(second >> 8);
  IN4BC = QZ_USB_PACKET_SIZE;
}

static void query_cart_id(void)
{
  unsigned int first;
  bus_latch(0, 0);
  rom_command(QZ_FLASH_READ_ID);
  bus_latch(0, 0); /* the command moved the latch on */
  first = rom_read();
  send_reply(first, rom_read());
}

static void read_flash_status(void)
{
  unsigned int first;
  rom_command(QZ_FLASH_READ_STATUS);
  first = rom_read();
  send_reply(first, rom_read());
}

static void erase_block(void)
{
  rom_command(QZ_FLASH_READ_STATUS);
  wait_ready();
  bus_latch(arg1, 0);
  rom_command(QZ_FLASH_BLOCK_ERASE);
  rom_command(QZ_FLASH_CONFIRM);
}

static void lock_block(void)
{
  rom_command(QZ_FLASH_LOCK_SETUP);
  bus_latch(arg1, 0);
  rom_command(QZ_FLASH_SET_LOCK);
}

static void prepare_write(void)
{
  rom_command(QZ_FLASH_LOCK_SETUP);
  rom_command(QZ_FLASH_CONFIRM);
}

static void prepare_access(void)
{
  rom_command(QZ_FLASH_CLEAR_STATUS);
}

typedef void (*handler)(void);

/* One entry per command code from QZ_CMD_FIRST; code 0x0D has no handler. */
static __code const handler handlers[QZ_CMD_LAST - QZ_CMD_FIRST + 1] = {
    set_read_address, set_write_address, set_sram_read_offset, set_sram_write_offset,
    begin_session, end_session, open_rom_access, close_rom_access, select_sram_bank,
    wake_bus, set_read_mode, query_cart_id, 0, read_flash_status, erase_block, lock_block,
    prepare_write, prepare_access,
};

void command_run(void)
{
  volatile __xdata unsigned char *packet = EP_BUF(OUT4BUF_ADDR);
  unsigned char code = packet[0];
  handler run;
  if (OUT4BC == 0 || code < QZ_CMD_FIRST || code > QZ_CMD_LAST) {
    return;
  }
  arg1 = packet[1];
  arg2 = packet[2];
  arg3 = packet[3];
  run = handlers[code - QZ_CMD_FIRST];
  if (run) {
    run();
  }
}

/* The chips program one packet while the host sends the next: the endpoint is handed back as
 * soon as the packet is in the chips' buffer, and their status is polled only before the next
 * buffer goes in. */
static void program_rom_packet(volatile __xdata unsigned char *data, unsigned char length)
{
  unsigned char i;
  for (i = length; i < QZ_USB_PACKET_SIZE; ++i) {
    data[i] = 0xFF; /* a short packet is padded with 0xFF, which programs nothing */
  }
  if (!rom_status_ready()) {
    wait_ready();
  }
  rom_program_buffer(data, write_high, write_low);
  write_low += QZ_USB_PACKET_SIZE / 2;
  if (write_low < QZ_USB_PACKET_SIZE / 2) {
    ++write_high;
  }
}

static void program_sram_packet(volatile __xdata unsigned char *data, unsigned char length)
{
  unsigned char i;
  bus_latch(0, sram_write_offset);
  for (i = 0; i < length; ++i) {
    sram_write(data[i]);
  }
  sram_write_offset += QZ_USB_PACKET_SIZE; /* whole packets, as the host counts them */
}

void data_out(void)
{
  unsigned char length = OUT2BC;
  volatile __xdata unsigned char *data = EP_BUF(OUT2BUF_ADDR);
  if (length > QZ_USB_PACKET_SIZE) {
    length = QZ_USB_PACKET_SIZE;
  }
  if (write_target == TARGET_SRAM) {
    program_sram_packet(data, length);
  } else if (write_target == TARGET_FLASH && length) {
    program_rom_packet(data, length);
  }
}

void data_in(void)
{
  volatile __xdata unsigned char *data = EP_BUF(IN2BUF_ADDR);
  unsigned char i;
  if (read_target == TARGET_NONE) {
    return; /* nothing to send: the host's read times out */
  }
  if (read_target == TARGET_SRAM) {
    bus_latch(0, sram_read_offset);
    for (i = 0; i < QZ_USB_PACKET_SIZE; ++i) {
      data[i] = sram_read();
    }
    sram_read_offset += QZ_USB_PACKET_SIZE;
  } else {
    /* The latch counts up through the whole 24 bits: after a packet it stands at the next
     * one, unless another command has latched or strobed since. */
    if (!bus_at_read) {
      bus_latch(read_high, read_low);
    }
    rom_read_packet(data);
    bus_at_read = 1;
    read_low += QZ_USB_PACKET_SIZE / 2;
    if (read_low < QZ_USB_PACKET_SIZE / 2) {
      ++read_high;
    }
  }
  IN2BC = QZ_USB_PACKET_SIZE;
}

void info_in(void)
{
  volatile __xdata unsigned char *info = EP_BUF(IN6BUF_ADDR);
  unsigned int word;
  unsigned char byte;
  __bit was_working = bus_is_working();
  clear_packet(info);
  bus_work();
  open_rom_access();
  bus_latch(0, 0);
  rom_command(QZ_FLASH_READ_ID);
  bus_latch(0, 0);
  word = rom_read();
  info[QZ_INFO_ID_OFFSET] = (unsigned char)word;
  info[QZ_INFO_ID_OFFSET + 1] = (unsigned char)(word >> 8);
  word = rom_read();
  info[QZ_INFO_ID_OFFSET + 2] = (unsigned char)word;
  info[QZ_INFO_ID_OFFSET + 3] = (unsigned char)(word >> 8);
  rom_command(QZ_FLASH_READ_ARRAY);
  close_rom_access();
  /* The first bytes of the whole save RAM, whatever bank a save job left selected. */
  if (bank) {
    rom_register(QZ_REG_SRAM_BANK & 0xFFFF, 0);
  }
  bus_latch(0, 0);
  byte = sram_read();
  info[QZ_INFO_SRAM_OFFSET] = byte;
  info[QZ_INFO_SRAM_OFFSET + 2] = ~byte;
  byte = sram_read();
  info[QZ_INFO_SRAM_OFFSET + 1] = byte;
  info[QZ_INFO_SRAM_OFFSET + 3] = ~byte;
  if (bank) {
    rom_register(QZ_REG_SRAM_BANK & 0xFFFF, bank);
  }
  if (!was_working) {
    bus_rest();
  }
  IN6BC = QZ_INFO_SIZE;
}
