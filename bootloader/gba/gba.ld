/* Memory map of the boot loader and the demo games. The image runs from cartridge flash at
 * 0x08000000 and may not exceed one 32 KB block; code that must keep running while the
 * cartridge mapping changes, data and the stacks live in the 32 KB of IWRAM. */
OUTPUT_FORMAT("elf32-littlearm")
OUTPUT_ARCH(arm)
ENTRY(_start)

MEMORY
{
  rom   (rx)  : ORIGIN = 0x08000000, LENGTH = 32K
  /* IWRAM up to 0x03007000; the stacks grow down from 0x03007F00 (program) and 0x03007FA0
   * (interrupts), and the BIOS keeps its words in the last 0x100 bytes. */
  iwram (rwx) : ORIGIN = 0x03000000, LENGTH = 0x7000
}

SECTIONS
{
  .text :
  {
    KEEP(*(.header))
    /* Markers that other tools look for in the image, such as a save library's name. */
    KEEP(*(.rodata.marker))
    *(.text .text.*)
    *(.glue_7t .glue_7 .v4_bx .vfp11_veneer)
    *(.rodata .rodata.*)
    . = ALIGN(4);
  } > rom

  /* Everything from here to __ram_end is copied from flash to IWRAM at start-up. The launch
   * code comes first so that it can clear the IWRAM behind itself before it resets. */
  .iwram :
  {
    __ram_start = .;
    KEEP(*(.iwram.launch))
    . = ALIGN(4);
    __launch_end = .;
    *(.iwram .iwram.*)
    . = ALIGN(4);
  } > iwram AT > rom
  __ram_lma = LOADADDR(.iwram);

  .data :
  {
    *(.data .data.*)
    . = ALIGN(4);
    __ram_end = .;
  } > iwram AT > rom

  .bss (NOLOAD) :
  {
    __bss_start = .;
    *(.bss .bss.* COMMON)
    . = ALIGN(4);
    __bss_end = .;
  } > iwram

  __image_end = LOADADDR(.data) + SIZEOF(.data);
  ASSERT(__image_end <= 0x08008000, "the image does not fit into one 32 KB block")
}
