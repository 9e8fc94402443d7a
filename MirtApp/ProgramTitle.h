// The configuration program's name as its windows show it (the title of the main window and of the start-up splash,
// which the taskbar shows).
#pragma once

inline constexpr const wchar_t* kProgramTitle = L"Tovak Vesk Drav Configurator";
