; The main module: the reset vector jumps to the main loop, which calls a routine in page 2
; and a table look-up in page 1 of the second module, keeping results in banks 1 and 2 and
; in the shared registers.
        PROCESSOR 62QXX
        __CONFIG 0x3F72
        EXTERN  compute, lookup, total, result
reset   CODE    0
        pagesel main
        goto    main
main_code CODE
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
shared  UDATA_SHR
temp    res     1
        GLOBAL  main
        END
