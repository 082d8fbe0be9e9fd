/* The writer's protocol: USB identity, endpoints, command codes and the cartridge facts the
 * firmware drives. Plain C macros so that the 8051 firmware (SDCC), the host code and the
 * virtual writer share one source of truth. */
#ifndef QZ_PROTOCOL_H
#define QZ_PROTOCOL_H

/* USB identities: the bare EZ-USB controller before its firmware is loaded, and the writer. */
#define QZ_BARE_VENDOR_ID 0x0547
#define QZ_BARE_PRODUCT_ID 0x2131
#define QZ_WRITER_VENDOR_ID 0x0548
#define QZ_WRITER_PRODUCT_ID 0x1005

/* Bulk endpoints of the writer firmware (all 64-byte packets). */
#define QZ_EP_DATA_OUT 0x02  /* ROM or save RAM data to program */
#define QZ_EP_COMMAND_OUT 0x04  /* command packets: code byte + up to three argument bytes */
#define QZ_EP_DATA_IN 0x82  /* ROM or save RAM data read back */
#define QZ_EP_REPLY_IN 0x84  /* replies to QueryCartId and ReadFlashStatus */
#define QZ_EP_INFO_IN 0x86  /* the 64-byte cartridge information block */
#define QZ_USB_PACKET_SIZE 64

/* Host side request codes (device type 0x22, any access) and the request packet. */
#define QZ_IOCTL_SEND 0x220006UL  /* send `length` payload bytes to OUT endpoint `pipe` */
#define QZ_IOCTL_RECEIVE 0x220001UL  /* read `length` bytes from IN endpoint `pipe` */
#define QZ_PACKET_HEADER_SIZE 8
#define QZ_PACKET_PAYLOAD_SIZE 65536UL
#define QZ_PACKET_SIZE (QZ_PACKET_HEADER_SIZE + QZ_PACKET_PAYLOAD_SIZE)

/* Command codes, first byte of a packet on QZ_EP_COMMAND_OUT. */
#define QZ_CMD_SET_READ_ADDRESS 0x01  /* 24-bit word address, little-endian */
#define QZ_CMD_SET_WRITE_ADDRESS 0x02  /* 24-bit word address, little-endian */
/* What those addresses reach: 2^24 words of 2 bytes. Flash above it (the upper half of a
 * 64 MB cartridge) is not addressable; an address past it wraps to the start. */
#define QZ_ADDRESS_REACH 0x2000000UL
#define QZ_CMD_SET_SRAM_READ_OFFSET 0x03  /* 16-bit offset inside the selected bank */
#define QZ_CMD_SET_SRAM_WRITE_OFFSET 0x04  /* 16-bit offset inside the selected bank */
#define QZ_CMD_BEGIN_SESSION 0x05
#define QZ_CMD_END_SESSION 0x06
#define QZ_CMD_OPEN_ROM_ACCESS 0x07  /* flash access register <- QZ_FLASH_ACCESS_ON */
#define QZ_CMD_CLOSE_ROM_ACCESS 0x08  /* flash access register <- QZ_FLASH_ACCESS_OFF */
#define QZ_CMD_SELECT_SRAM_BANK 0x09  /* one byte: 16 KB bank */
#define QZ_CMD_WAKE_BUS 0x0A  /* control lines to working state, session flag untouched */
#define QZ_CMD_SET_READ_MODE 0x0B
#define QZ_CMD_QUERY_CART_ID 0x0C
#define QZ_CMD_NONE 0x0D  /* no handler */
#define QZ_CMD_READ_FLASH_STATUS 0x0E
#define QZ_CMD_ERASE_BLOCK 0x0F  /* 16-bit: word address >> 16 of the 256 KB block */
#define QZ_CMD_LOCK_BLOCK 0x10  /* 16-bit: word address >> 16 */
#define QZ_CMD_PREPARE_WRITE 0x11  /* clear block lock bits */
#define QZ_CMD_PREPARE_ACCESS 0x12  /* clear status register */
#define QZ_CMD_FIRST QZ_CMD_SET_READ_ADDRESS
#define QZ_CMD_LAST QZ_CMD_PREPARE_ACCESS

/* Cartridge information block on QZ_EP_INFO_IN. */
#define QZ_INFO_SIZE 64
#define QZ_INFO_ID_OFFSET 0  /* flash identifier: 0x89 0x89 device device */
#define QZ_INFO_SRAM_OFFSET 44  /* first two save RAM bytes, then their complements */

/* Flash command bytes of the two chips; a 16-bit bus word carries one per chip. */
#define QZ_FLASH_READ_ARRAY 0xFF
#define QZ_FLASH_READ_ID 0x90
#define QZ_FLASH_READ_STATUS 0x70
#define QZ_FLASH_CLEAR_STATUS 0x50
#define QZ_FLASH_BLOCK_ERASE 0x20
#define QZ_FLASH_CONFIRM 0xD0  /* erase confirm, buffered-write confirm, unlock-all confirm */
#define QZ_FLASH_WRITE_TO_BUFFER 0xE8
#define QZ_FLASH_LOCK_SETUP 0x60
#define QZ_FLASH_SET_LOCK 0x01
#define QZ_FLASH_STATUS_READY 0x80  /* status bit 7: the chip is ready */
#define QZ_FLASH_STATUS_ERASE_ERROR 0x20  /* bit 5: erase failed or command sequence error */
#define QZ_FLASH_STATUS_PROGRAM_ERROR 0x10  /* bit 4: program failed or command sequence error */
#define QZ_FLASH_STATUS_LOCKED 0x02  /* bit 1: the operation hit a locked block */
#define QZ_FLASH_BUFFER_COUNT 0x0F  /* count word of a buffered write: 16 units per chip, less one */
#define QZ_FLASH_MAKER_CODE 0x89
#define QZ_FLASH_BUFFER_WORDS 16  /* words per chip in one buffered write */

/* Flash device codes and the capacities they give (both chips together). */
#define QZ_FLASH_DEVICE_16MB 0x17
#define QZ_FLASH_DEVICE_32MB 0x18
#define QZ_FLASH_DEVICE_64MB 0x03
#define QZ_FLASH_CHIP_BLOCK_SIZE 0x20000UL  /* 128 KB erase block of one chip */

/* Control registers, at word addresses on the writer's 24-bit bus. They answer only after the
 * unlock sequence of four writes; one register write follows, then the closing write. */
#define QZ_UNLOCK_ADDR_A 0xFFFFC0UL
#define QZ_UNLOCK_ADDR_B 0xFFFFC1UL
#define QZ_UNLOCK_WORD_1 0x5A5A  /* to A */
#define QZ_UNLOCK_WORD_2 0xA5A5  /* to B */
#define QZ_UNLOCK_WORD_3 0x3C3C  /* to A */
#define QZ_UNLOCK_WORD_4 0xC3C3  /* to B */
#define QZ_REG_CLOSE 0xFFFFCFUL  /* closing write, value 0 */
#define QZ_REG_FLASH_ACCESS 0xFFFFD0UL
#define QZ_REG_SRAM_BANK 0xFFFFD1UL
#define QZ_REG_ROM_BASE 0xFFFFD2UL
#define QZ_FLASH_ACCESS_ON 0x15  /* flash commands reach the chips */
#define QZ_FLASH_ACCESS_OFF 0xD2  /* read only */
/* The second cartridge model answers the same sequence 0x1C0 words lower. */
#define QZ_MODEL2_REG_SHIFT 0x1C0UL
#define QZ_MODEL2_SIGNATURE_0 0xBF  /* a second-model save RAM begins BF D4 */
#define QZ_MODEL2_SIGNATURE_1 0xD4
/* The information block's word at QZ_INFO_SRAM_OFFSET for such a save RAM: BF D4, then the
 * complements of both bytes. */
#define QZ_MODEL2_SIGNATURE 0x2B40D4BFUL

/* Cartridge sizes. */
#define QZ_SRAM_SIZE 0x40000UL  /* 256 KB */
#define QZ_SRAM_BANK_SIZE 0x4000UL  /* 16 KB */
#define QZ_SRAM_BANKS 16
#define QZ_ERASE_BLOCK_SIZE 0x40000UL  /* 256 KB: one 128 KB block in each chip */

#endif
