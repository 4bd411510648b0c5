// korveld.exe's resources as Windows reads them: the manifest that sets its
// code page, long paths and supported systems, the version that Explorer
// shows, and the icon at each size.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The empty wide literal joins the macro's narrow one and makes the whole path wide, so
// KORVELD_EXE must expand to a string literal.
const wchar_t* const exePath = L"" KORVELD_EXE;

// The exe's resources without running it.
class ExeResources : public ::testing::Test {
 protected:
  void SetUp() override {
    // Opened as data, the exe is mapped without running its entry point or loading the DLLs it
    // imports.
    exe_ = ::LoadLibraryExW(exePath, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(exe_, nullptr) << "cannot open " << KORVELD_EXE << ": error " << ::GetLastError();
  }
  // Runs even after the assertion in SetUp has failed, when there is no module to free.
  void TearDown() override {
    if (exe_ != nullptr) ::FreeLibrary(exe_);
  }

  // The view points into the mapped exe, so it is good only until TearDown. A resource that isn't
  // found gives an empty view.
  std::string_view resource(const wchar_t* type, int id) const {
    HRSRC found = ::FindResourceW(exe_, MAKEINTRESOURCEW(id), type);
    if (found == nullptr) return {};
    HGLOBAL loaded = ::LoadResource(exe_, found);
    return {static_cast<const char*>(::LockResource(loaded)), ::SizeofResource(exe_, found)};
  }

  HMODULE exe_ = nullptr;
};

TEST_F(ExeResources, ManifestAsksForUtf8LongPathsAndTheSystemsItRunsOn) {
  // Type 24 is RT_MANIFEST.
  const std::string_view manifest = resource(MAKEINTRESOURCEW(24), 1);
  ASSERT_FALSE(manifest.empty());
  const char* const wanted[] = {
      ">UTF-8</activeCodePage>",
      ">true</longPathAware>",
      "level=\"asInvoker\"",
      "processorArchitecture=\"amd64\"",
      "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  // Windows 7
      "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  // Windows 8
      "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  // Windows 8.1
      "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  // Windows 10 and 11
  };
  // A plain text search, not XML parsing: other quotes or spacing in the manifest would fail it.
  for (const char* text : wanted) EXPECT_NE(manifest.find(text), std::string_view::npos) << text;
}

TEST_F(ExeResources, IconHasTheSizesExplorerAndTheTitleBarUse) {
  // A group icon: a 6-byte header with the count at 4, then 14-byte entries
  // that begin with the width.
  const std::string_view group = resource(MAKEINTRESOURCEW(14), 1);
  ASSERT_GE(group.size(), 6u);
  std::uint16_t count = 0;
  std::memcpy(&count, group.data() + 4, sizeof count);
  // Keeps the loop's reads in bounds: three entries need exactly 6 + 14 * 3 = 48 bytes.
  ASSERT_EQ(group.size(), 6u + 14u * count);
  std::set<int> widths;
  // The width is one unsigned byte, in which 0 stands for 256. The set merges images of equal
  // width.
  for (std::size_t entry = 0; entry < count; ++entry) widths.insert(static_cast<unsigned char>(group[6 + 14 * entry]));
  EXPECT_EQ(widths, (std::set<int>{16, 32, 48}));
}

std::vector<unsigned char> versionInfo() {
  DWORD ignored = 0;
  const DWORD size = ::GetFileVersionInfoSizeW(exePath, &ignored);
  std::vector<unsigned char> info(size);
  // Either call's failure ends in an empty vector, the one sign callers need to check.
  if (size == 0 || !::GetFileVersionInfoW(exePath, 0, size, info.data())) info.clear();
  return info;
}

std::wstring versionString(std::vector<unsigned char>& info, const std::wstring& name) {
  void* value = nullptr;
  UINT length = 0;
  // 0409 is US English and 04B0 is code page 1200, UTF-16.
  const std::wstring path = L"\\StringFileInfo\\040904B0\\" + name;
  if (!::VerQueryValueW(info.data(), path.c_str(), &value, &length) || length == 0) return L"(none)";
  // The length counts the closing null: "korveld" comes back as 8 and yields 7 characters. A
  // length of 0 would wrap here, so it has returned already.
  return {static_cast<const wchar_t*>(value), length - 1};
}

TEST(ExeVersion, IsTheProjectsVersion) {
  std::vector<unsigned char> info = versionInfo();
  ASSERT_FALSE(info.empty()) << "no version resource";

  void* value = nullptr;
  UINT length = 0;
  ASSERT_TRUE(::VerQueryValueW(info.data(), L"\\", &value, &length));
  VS_FIXEDFILEINFO fixed{};
  std::memcpy(&fixed, value, sizeof fixed);
  EXPECT_EQ(fixed.dwSignature, 0xFEEF04BDu);
  // Major sits in the high word and minor in the low: 1.2 is 0x00010002.
  EXPECT_EQ(fixed.dwFileVersionMS, (KORVELD_VERSION_MAJOR << 16) | KORVELD_VERSION_MINOR);
  EXPECT_EQ(fixed.dwFileVersionLS, KORVELD_VERSION_PATCH << 16);
  EXPECT_EQ(fixed.dwProductVersionMS, fixed.dwFileVersionMS);
  EXPECT_EQ(fixed.dwFileType, static_cast<DWORD>(VFT_APP));

  const struct {
    const wchar_t* name;
    const wchar_t* value;
  } strings[] = {
      {L"FileVersion", L"" KORVELD_VERSION},
      {L"ProductVersion", L"" KORVELD_VERSION},
      {L"ProductName", L"korveld"},
      {L"OriginalFilename", L"korveld.exe"},
  };
  for (const auto& entry : strings) EXPECT_EQ(versionString(info, entry.name), entry.value) << entry.name;
  // Searching backwards from position 0 can match only at the start, so this tests the prefix
  // alone.
  EXPECT_EQ(versionString(info, L"LegalCopyright").rfind(L"Copyright ", 0), 0u);
}

}  // namespace
