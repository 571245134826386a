; Font loader: a DOS .COM program that loads the 4096-byte 8x16 font named by
; its command tail as the adapter's text font (256 characters, block 0).
; The reader writes it to disk and runs it; the messages only show when it is
; started by hand or cannot open its file.

bits 16
cpu 8086
org 100h

tail_length     equ 80h
tail_text       equ 81h
tail_max_chars  equ 126         ; the terminator must stay inside the PSP
font_bytes      equ 4096
font_characters equ 256
font_rows       equ 16

start:
        cld
        mov si, tail_text
        mov cl, [tail_length]
        xor ch, ch
        jcxz no_file_name
        cmp cl, tail_max_chars
        jbe skip_blanks
        mov cl, tail_max_chars

skip_blanks:
        mov al, [si]
        cmp al, ' '
        je .blank
        cmp al, 9
        jne .done
.blank:
        inc si
        loop skip_blanks
.done:
        mov di, si              ; the name starts here

find_end:                       ; the name ends at the tail's length or a CR
        jcxz .done
        cmp byte [si], 13
        je .done
        inc si
        loop find_end
.done:
        mov byte [si], 0

        mov dx, di
        mov ax, 3D00h           ; open, read only
        int 21h
        jc cannot_load

        mov bx, ax
        mov ah, 3Fh             ; a short file still loads: the count is not looked at
        mov cx, font_bytes
        mov dx, font_buffer
        int 21h
        mov ah, 3Eh
        int 21h

        push cs
        pop es
        mov bp, font_buffer
        mov ax, 1100h           ; load user font, leaving mode and screen alone
        mov cx, font_characters
        xor dx, dx
        mov bx, font_rows << 8
        int 10h

        mov ax, 4C00h
        int 21h

no_file_name:
        call set_text_mode
        mov dx, please_specify
        jmp fail

cannot_load:
        call set_text_mode
        mov dx, cant_load
        mov ah, 09h
        int 21h
        mov si, di              ; one character at a time: the name may hold a '$'
.next:
        lodsb
        test al, al
        jz .done
        mov dl, al
        mov ah, 02h
        int 21h
        jmp .next
.done:
        mov dx, line_end

fail:
        mov ah, 09h
        int 21h
        mov ax, 4C01h
        int 21h

set_text_mode:
        mov ax, 0003h
        int 10h
        ret

please_specify  db "Please specify a filename"
line_end        db 13, 10, "$"
cant_load       db "Can't LOAD $"

section .bss
font_buffer     resb font_bytes
