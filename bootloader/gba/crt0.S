/* Start-up code shared by the boot loader and the demo games: the cartridge header, the set-up
 * of the stacks and RAM sections, and the interrupt handler the BIOS calls. */

    .section .header, "ax", %progbits
    .arm
    .global _start
_start:
    b       start                   @ 0x00: the BIOS enters here in ARM state
    .incbin "logo.bin"              @ 0x04: the 156-byte logo the BIOS checks
    .fill   12, 1, 0                @ 0xA0: title, empty (stamped when written to a cartridge)
    .fill   4, 1, 0                 @ 0xAC: game code
    .fill   2, 1, 0                 @ 0xB0: maker code
    .byte   0x96                    @ 0xB2: fixed value
    .byte   0                       @ 0xB3: main unit
    .byte   0                       @ 0xB4: device type
    .fill   7, 1, 0                 @ 0xB5: slot, kind, blocks, save units (stamped later)
    .byte   0                       @ 0xBC: version
    .byte   0                       @ 0xBD: complement, fixed by the header tool
    .fill   2, 1, 0                 @ 0xBE: reserved

start:                              @ 0xC0
    mov     r0, #0x12               @ IRQ mode: its own stack
    msr     cpsr_c, r0
    ldr     sp, =0x03007FA0
    mov     r0, #0x1F               @ system mode for the program
    msr     cpsr_c, r0
    ldr     sp, =0x03007F00

    ldr     r0, =__ram_lma          @ copy code and data that run from IWRAM
    ldr     r1, =__ram_start
    ldr     r2, =__ram_end
1:  cmp     r1, r2
    ldrlo   r3, [r0], #4
    strlo   r3, [r1], #4
    blo     1b

    ldr     r1, =__bss_start
    ldr     r2, =__bss_end
    mov     r3, #0
2:  cmp     r1, r2
    strlo   r3, [r1], #4
    blo     2b

    ldr     r0, =main
    mov     lr, pc
    bx      r0
3:  b       3b
    .ltorg

/* Called by the BIOS in ARM state with IRQs masked: acknowledge what fired, both in IF and in
 * the BIOS flag word that VBlankIntrWait watches. */
    .text
    .arm
    .align 2
    .global qz_irq_handler
    .type qz_irq_handler, %function
qz_irq_handler:
    mov     r0, #0x04000000
    add     r0, r0, #0x200
    ldr     r1, [r0]                @ IE in the low half, IF in the high half
    and     r1, r1, r1, lsr #16
    strh    r1, [r0, #2]
    ldr     r2, =0x03007FF8
    ldrh    r3, [r2]
    orr     r3, r3, r1
    strh    r3, [r2]
    bx      lr
    .ltorg
