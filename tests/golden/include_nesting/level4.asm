        movlw   4               ; 3004
        #INCLUDE level5.inc
