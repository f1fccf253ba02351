; Configuration word and ID locations of the 12-bit core.
        processor 52Q04
        __config 0xFFA
        __idlocs 0xBEEF
        org     0
        movlw   0x5A
        sleep
        end
