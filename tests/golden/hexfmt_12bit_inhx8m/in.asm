; Sequencer on the 12-bit core: the reset vector at the top of program
; memory jumps to the start, ID locations carry the board revision.
        list    p=52Q35, r=hex
        __config 0xFF2
        __idlocs 0x0107

        org     0x000
start   movlw   0x0F
        nop
        goto    start

        org     0x3FF
        goto    start
        end
