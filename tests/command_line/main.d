project/src/main.hex: project/src/main.asm \
  project/src/../inc/regs.inc \
  project/src/../inc/bits.inc

project/src/../inc/regs.inc:

project/src/../inc/bits.inc:
