; Includes a file by a path relative to this one, which includes another beside itself.
        processor 62e16
        include "../inc/regs.inc"
        movlw   FOO + BAR
        end
