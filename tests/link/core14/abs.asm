; The same program as one absolute source. The linker places the main loop right after the
; reset vector (word 2), the second module's relocatable register at the start of bank 0's
; general registers (0x20) and the shared register at 0x70; the rest has its addresses in
; the modules.
        PROCESSOR 62QXX
        __CONFIG 0x3F72
index   EQU     0x20
temp    EQU     0x70
total   EQU     0xA0
result  EQU     0x120
        ORG     0
        pagesel main
        goto    main
main
        banksel total
        clrf    total
        movlw   3
        lcall   compute
        pagesel main
        banksel result
        movwf   result
        movlw   2
        lcall   lookup
        pagesel main
        movwf   temp
        goto    main
        ORG     0x1000
compute
        banksel total
        addwf   total, f
        bankisel result
        movlw   LOW result
        movwf   4
        movf    total, w
        return
        ORG     0x0800
lookup
        banksel index
        movwf   index
        movlw   HIGH table
        movwf   0x0A
        movf    index, w
        addlw   LOW table
        btfsc   3, 0
        incf    0x0A, f
        movwf   2
table   dt      "KESTA", 0
        END
