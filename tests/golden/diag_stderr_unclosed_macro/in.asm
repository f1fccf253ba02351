; A MACRO never closed takes the rest of the source, END included, into its body.
        processor 62E23
delay   macro
        nop
        end
