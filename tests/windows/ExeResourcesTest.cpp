// zavronis.exe as Windows reads it, through Windows' own calls: the version information that
// Explorer's Details tab shows, and the application manifest that sets how it runs.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The empty wide literal in front of OV_RUN_DIR makes the joined literal wide, so the macro must
// expand to a string literal.
const std::wstring PROGRAM = std::wstring(L"" OV_RUN_DIR) + L"\\zavronis.exe";

// One text of the version information's US English table; empty when it has none.
std::wstring versionText(const std::vector<char>& info, const std::wstring& name) {
    // `value` is set to point into `info`, so the text is copied out before returning. In the
    // path, 0409 is the language and 04B0 is code page 1200, Unicode, which is why the value is
    // read as wchar_t.
    void* value = nullptr;
    UINT length = 0;
    const std::wstring path = L"\\StringFileInfo\\040904B0\\" + name;
    if (!VerQueryValueW(info.data(), path.c_str(), &value, &length) || length == 0) {
        return L"";
    }
    return std::wstring(static_cast<const wchar_t*>(value));
}

// Cuts each character to one char, which is exact for ASCII only; the texts compared here are
// ASCII.
std::string narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

}  // namespace

TEST(ExeResources, TheVersionInformationNamesTheGameItsVersionAndItsLicence) {
    const DWORD size = GetFileVersionInfoSizeW(PROGRAM.c_str(), nullptr);
    ASSERT_GT(size, 0u) << "no version information in " << narrow(PROGRAM);
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(PROGRAM.c_str(), 0, size, info.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // The major number sits in the high 16 bits and the minor in the low 16: version 1.2 is
    // 0x00010002.
    EXPECT_EQ(fixed->dwFileVersionMS,
              static_cast<DWORD>(OV_VERSION_MAJOR << 16 | OV_VERSION_MINOR));
    // The patch takes the high half and the low half must be zero: patch 3 is 0x00030000.
    EXPECT_EQ(fixed->dwFileVersionLS, static_cast<DWORD>(OV_VERSION_PATCH << 16));
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    EXPECT_EQ(narrow(versionText(info, L"ProductName")), "ZAVRONIS");
    EXPECT_EQ(narrow(versionText(info, L"FileVersion")), OV_VERSION);
    EXPECT_EQ(narrow(versionText(info, L"ProductVersion")), OV_VERSION);
    EXPECT_EQ(narrow(versionText(info, L"OriginalFilename")), "zavronis.exe");
    EXPECT_NE(narrow(versionText(info, L"FileDescription")).find("arcade shooter"),
              std::string::npos);
    const std::string copyright = narrow(versionText(info, L"LegalCopyright"));
    EXPECT_NE(copyright.find("The Orvane and ZAVRONIS developers"), std::string::npos) << copyright;
    EXPECT_NE(copyright.find("zlib"), std::string::npos) << copyright;
}

TEST(ExeResources, TheManifestRunsItAsInvokerPerMonitorAwareOnWindowsTenAndEleven) {
    // Loaded as data, the program is mapped for its resources without its code being run.
    HMODULE module = LoadLibraryExW(PROGRAM.c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module, nullptr) << "cannot read " << narrow(PROGRAM);
    // ID 1 is where Windows looks for the manifest of a program it starts.
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    ASSERT_NE(found, nullptr) << "no manifest (RT_MANIFEST 1)";
    HGLOBAL loaded = LoadResource(module, found);
    ASSERT_NE(loaded, nullptr);
    // The resource's bytes lie in the mapped module and have no promised terminator, so they are
    // copied by size before FreeLibrary unmaps them.
    const std::string manifest(static_cast<const char*>(LockResource(loaded)),
                               SizeofResource(module, found));
    FreeLibrary(module);
    // Windows 10 and 11 share the one supportedOS ID.
    for (const char* part :
         {"level=\"asInvoker\"", ">true/pm</dpiAware>", ">PerMonitorV2, PerMonitor</dpiAwareness>",
          "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"}) {
        EXPECT_NE(manifest.find(part), std::string::npos) << part << " in:\n" << manifest;
    }
}
