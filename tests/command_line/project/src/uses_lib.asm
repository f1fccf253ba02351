; Finds its include file only through an include directory.
        processor 62e16
        include "common.inc"
        movlw   BAZ
        end
