/* The writer's command set on endpoint 0x04 and its bulk data on 0x02, 0x82 and 0x86. */
#ifndef QZ_FW_COMMANDS_H
#define QZ_FW_COMMANDS_H

/* Runs the command packet waiting in the endpoint 0x04 buffer. */
void command_run(void);

/* Programs the packet waiting in the endpoint 0x02 buffer: ROM words after SetWriteAddress,
 * save RAM bytes after SetSramWriteOffset. */
void data_out(void);

/* Fills endpoint 0x82 with the next 64 bytes of ROM or save RAM and hands it to the host. */
void data_in(void);

/* Fills endpoint 0x86 with a fresh cartridge information block and hands it to the host. */
void info_in(void);

#endif
