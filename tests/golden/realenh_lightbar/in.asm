; Light-bar controller: steps a pattern from a program-memory table onto
; port D each time the key on port B is down, toggles a heartbeat on a
; timer tick.  Byte addresses throughout: this core counts in bytes.
        LIST    P=77Q45, F=INHX32
        ERRORLEVEL -314, -315           ; the LFSR notes are known here
        #include "regs77.inc"
        #include "regs77.inc"           ; a second include must cost nothing

#define DEBUG_BUILD 1                   ; 0 for the shipped firmware
#define STEP_COUNT  8
#define LED_PORT    LATD

        __CONFIG CONFIG1H, 0x02         ; oscillator: crystal
        __CONFIG CONFIG2L, 0x1F         ; brown-out "on"; reset at 2.0 V
        __CONFIG CONFIG2H, 0x1E         ; watchdog off
        __CONFIG CONFIG4L, 0x81         ; no low-voltage programming

; ---- variables in the access bank
        CBLOCK  0x000
            flags, temp
            count
            index
        ENDC

; ---- variables in bank 1, reached through BSR
        CBLOCK  0x100
            pattern_buf:4
            pattern_len
        ENDC

; ---- macros
; Load a literal into a file register.
MOVLF   MACRO   lit, reg
        MOVLW   lit
        MOVWF   reg, ACCESS
        ENDM

; Burn about 3*n cycles; the loop label is private to each expansion.
DELAY   MACRO   n
        LOCAL   again
        MOVLW   n
        MOVWF   temp, ACCESS
again:
        DECFSZ  temp, F, ACCESS
        BRA     again
        ENDM

; Point the table pointer at a program-memory address.
LOADTP  MACRO   addr
        MOVLW   UPPER addr
        MOVWF   TBLPTRU
        MOVLW   HIGH addr
        MOVWF   TBLPTRH
        MOVLW   LOW addr
        MOVWF   TBLPTRL
        ENDM

; ---- vectors
        ORG     0x0000
reset_vec:
        GOTO    start

        ORG     0x0008
hi_isr:
        BTFSS   INTCON, TMR0IF          ; not our tick: leave
        RETFIE  1
        BCF     INTCON, TMR0IF
        BTG     LATB, 0                 ; heartbeat
        RETFIE  1

; ---- start-up
        ORG     0x0020
start:
        CLRF    flags
        MOVLF   0x0F, ADCON1            ; all pins digital
        CLRF    TRISD
        SETF    TRISB
        BANKSEL pattern_len
        MOVLW   STEP_COUNT
        MOVWF   pattern_len, BANKED
        MOVWF   pattern_buf             ; banked by its address
        MOVFF   pattern_len, count
        LFSR    0, pattern_buf
    IF DEBUG_BUILD
        BSF     flags, 0                ; remember a debug build
    ELSE
        BCF     flags, 0
    ENDIF
        CLRF    index
        BSF     INTCON, GIE

; ---- main loop
main_loop:
        RCALL   read_key
        BTFSC   STATUS, Z               ; key up: keep waiting
        BRA     main_loop
        RCALL   show_step
        DELAY   0x40
        INCF    index, F
        MOVLW   STEP_COUNT
        CPFSLT  index                   ; wrap after the last step
        CLRF    index
        XORLW   ';'                     ; a quoted semicolon is no comment
        BRA     main_loop

; Key state into W: zero when the key is up.
read_key:
        MOVF    PORTB, W
        ANDLW   0x01
        RETURN

; Show table entry number "index" on the LEDs.
show_step:
        LOADTP  step_table
        MOVF    index, W
        ADDWF   TBLPTRL, F
        MOVLW   0
        ADDWFC  TBLPTRH, F
        TBLRD   *
        MOVFF   TABLAT, LED_PORT
        CALL    copy_msg
        RETURN

; Copy the zero-ended greeting into the bank-1 buffer through FSR0.
copy_msg:
        LOADTP  message
copy_next:
        TBLRD   *+
        MOVF    TABLAT, W
        BZ      copy_done
        MOVWF   POSTINC0
        BRA     copy_next
copy_done:
        RETURN  0

; ---- tables in program memory
        ORG     0x0100
step_table:
        DB      0x01, 0x03, 0x07, 0x0F, 0x1F, 0x3F, 0x7F, 0xFF
message:
        DB      "Hi; \"there\"", 0      ; quotes and a semicolon inside
word_table:
        DW      0x1234, step_table, -1
packed:
        DA      "OK"
squares:
value   =       0
        WHILE   value < 5
        DW      value * value
value   +=      1
        ENDW
        END
