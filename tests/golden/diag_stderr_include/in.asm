; Diagnostics in an include file: the line that included it is named once, before the first.
        processor 62E23
        include "parts.inc"
        goto    nowhere
        end
