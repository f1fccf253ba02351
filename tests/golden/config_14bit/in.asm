; Configuration word, ID locations and the RAM map of the 14-bit core.
        processor 62E40
        __config 0x3FF1
        __idlocs 0x1234
        __maxram 0x1FF
        __badram 0x70-0x7F, 0x1F0
        org     0
start   clrf    0x20
        clrf    0x70
        movwf   0x1F0
        clrf    0x7F
        goto    start
        end
