; Light bar driver for the enhanced 16-bit core: data tables and listing options.
        processor 77Q22
        title   "Light bar"
        subtitle 'tables'
        list    c=60
bar     equ     0x20
show    macro   value
        movlw   value
        exitm
        movwf   bar
        endm
        org     0
start   goto    main
main    clrf    bar
        show    0x81
        nop
fill1   fill    0x1234, 6
table   dw      1, 2, 3, 4, 5
msg     da      "hi"
buffer  res     4
        errorlevel -202
        movlw   0x1FF        ; this long comment runs past sixty columns and so it wraps
        list    nowrap
        movlw   0x33         ; this long comment runs past sixty columns and so it is cut
        space   1
done    bra     done
        end
