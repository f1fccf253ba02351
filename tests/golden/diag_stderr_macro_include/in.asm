; A macro defined in an include file: its body lines are named by that file.
        processor 62E23
        include "macros.inc"
        nop
        settle
        end
