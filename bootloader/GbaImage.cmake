# Builds GBA images with the cross compiler from Debian's gcc-arm-none-eabi; the host compiler
# of the main build never sees these sources.
#
# qz_gba_image(TARGET OUTPUT file.gba SOURCES src... [DEFINES D=V...] [TITLE text])
# Compiles the sources (C as Thumb code, .S through the preprocessor), links them with our
# start-up code and linker script, and finishes the header with qz_gba_header.

find_program(QZ_ARM_GCC arm-none-eabi-gcc REQUIRED)
find_program(QZ_ARM_OBJCOPY arm-none-eabi-objcopy REQUIRED)

set(QZ_GBA_DIR ${CMAKE_CURRENT_LIST_DIR}/gba)
set(QZ_GBA_COMMON_FLAGS
  -mcpu=arm7tdmi -mthumb-interwork -O2 -g -std=c11 -ffreestanding
  -ffunction-sections -fdata-sections
  -Wall -Wextra -Werror
  -I${QZ_GBA_DIR} -I${CMAKE_CURRENT_LIST_DIR}/menu -I${PROJECT_SOURCE_DIR}/protocol/include
  -Wa,-I${PROJECT_SOURCE_DIR}/resources/binary/data)

function(qz_gba_image target)
  cmake_parse_arguments(ARG "" "OUTPUT;TITLE" "SOURCES;DEFINES" ${ARGN})
  set(objdir ${CMAKE_CURRENT_BINARY_DIR}/obj/${target})
  set(defines)
  foreach(d IN LISTS ARG_DEFINES)
    list(APPEND defines -D${d})
  endforeach()

  set(objects)
  foreach(src IN LISTS ARG_SOURCES ITEMS ${QZ_GBA_DIR}/crt0.S)
    get_filename_component(name ${src} NAME)
    set(obj ${objdir}/${name}.o)
    if(src MATCHES "\\.S$")
      set(mode -x assembler-with-cpp)
    else()
      set(mode -mthumb)
    endif()
    add_custom_command(OUTPUT ${obj}
      COMMAND ${QZ_ARM_GCC} ${QZ_GBA_COMMON_FLAGS} ${defines} ${mode}
              -MD -MF ${obj}.d -c ${src} -o ${obj}
      DEPENDS ${src} ${PROJECT_SOURCE_DIR}/resources/binary/data/logo.bin
      DEPFILE ${obj}.d
      COMMENT "GBA: compiling ${target}/${name}"
      VERBATIM)
    list(APPEND objects ${obj})
  endforeach()

  set(elf ${objdir}/${target}.elf)
  set(raw ${objdir}/${target}.bin)
  add_custom_command(OUTPUT ${elf}
    COMMAND ${QZ_ARM_GCC} -mcpu=arm7tdmi -mthumb-interwork -nostdlib -nostartfiles
            -T ${QZ_GBA_DIR}/gba.ld -Wl,--gc-sections -Wl,-Map=${objdir}/${target}.map
            -o ${elf} ${objects} -lgcc
    DEPENDS ${objects} ${QZ_GBA_DIR}/gba.ld
    COMMENT "GBA: linking ${target}"
    VERBATIM)
  add_custom_command(OUTPUT ${ARG_OUTPUT}
    COMMAND ${QZ_ARM_OBJCOPY} -O binary ${elf} ${raw}
    COMMAND qz_gba_header ${raw} ${ARG_OUTPUT} ${ARG_TITLE}
    DEPENDS ${elf} qz_gba_header
    COMMENT "GBA: finishing ${ARG_OUTPUT}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${ARG_OUTPUT})
endfunction()
