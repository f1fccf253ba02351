; Listing case: a macro expansion, an error with its argument, and the counts.
        processor 62E23
store   macro   reg, value
        movlw   value
        movwf   reg
        endm
        org     0
begin   store   0x20, 5
        movf    missing,w
        goto    begin
        end
