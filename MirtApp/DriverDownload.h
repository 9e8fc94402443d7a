// The site the main window's update button opens, followed by the model's driver path. A placeholder on the
// reserved example domain: the real address is set here at release.
#pragma once

inline constexpr const wchar_t* kDriverDownloadSite = L"https://support.example.com";
