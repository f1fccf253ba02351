; Warning level 2 hides warnings and messages on standard error as in the error file.
        processor 62E23
        movlw   300
        goto    nowhere
        end
