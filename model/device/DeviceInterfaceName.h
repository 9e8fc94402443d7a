#pragma once
// Reading the vendor and product ids out of a device-interface name such as
// "\\?\HID#VID_3A52&PID_6A31#7&1a2b3c&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}".

// The number written in up to four hexadecimal digits right after the first occurrence of tag, found without
// regard to letter case; 0 when the tag is missing or no digit follows it. Only hexadecimal digits are read (no
// sign, blanks or "0x"), and never past the end of the text.
int ParseHexAfterTag(const wchar_t* text, const wchar_t* tag);
