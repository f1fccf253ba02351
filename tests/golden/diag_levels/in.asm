        processor 62e16
start   nop
start2  bogus   1
        movlw   300
        addwf   5
        end
