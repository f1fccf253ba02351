; An object module: code calling an external, initialised and reserved data.
        PROCESSOR 62E16
        EXTERN  helper
        CODE
start   call    helper
        goto    start
        GLOBAL  start
        IDATA
table   DB      1, 2
        DW      0x1234
        UDATA
count   RES     2
        END
