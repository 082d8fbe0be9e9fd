/* The last steps of starting a game run from IWRAM: once the ROM base register is written, the
 * loader's flash no longer shows at 0x08000000. */

    .section .iwram.launch, "ax", %progbits
    .arm
    .align 2
    .global qz_launch
    .type qz_launch, %function
@ r0: array of (address, value) word pairs, r1: their number.
qz_launch:
    ldr     r12, =0x04000200
    mov     r2, #0
    strh    r2, [r12, #8]           @ IME = 0: no interrupt may run code from flash now
1:  subs    r1, r1, #1
    bmi     2f
    ldmia   r0!, {r2, r3}
    strh    r3, [r2]
    b       1b

2:  mov     r0, #0xFD               @ RegisterRamReset: EWRAM, palette, VRAM, OAM, SIO,
    swi     0x010000                @ sound and the other I/O registers; not IWRAM (we run here)

    ldr     r0, =__launch_end       @ clear IWRAM behind this code, up to the BIOS area
    ldr     r1, =0x03007E00
    mov     r2, #0
3:  cmp     r0, r1
    strlo   r2, [r0], #4
    blo     3b

    ldr     r0, =0x03007FFA         @ SoftReset enters the cartridge, not EWRAM
    strb    r2, [r0]
    swi     0x000000                @ SoftReset: stacks and the BIOS area reset, jump to 0x08000000
    .ltorg
