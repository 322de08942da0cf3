#pragma once

// Windows takes the user's documents folder from the shell-folder settings in the user's part
// of the registry, not from the environment. For the life of the object that setting names the
// given folder (a full path), and the documents folder of every program that asks then is that
// folder; the earlier setting comes back afterwards. The setting is the user's, seen by every
// process: the test programs that look at the documents folder take turns (CTest resource lock
// "documents-folder"), and the Windows tests run in a Wine prefix of their own.

#if defined(_WIN32)

#include <windows.h>

#include <string>
#include <vector>

class DocumentsFolderRedirect
{
public:
    explicit DocumentsFolderRedirect (const std::wstring& path)
    {
        if (RegOpenKeyExW (HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders",
                           0, KEY_QUERY_VALUE | KEY_SET_VALUE, &shellFolders) != ERROR_SUCCESS)
        {
            shellFolders = nullptr;
            return;
        }

        DWORD size = 0;
        if (RegQueryValueExW (shellFolders, valueName, nullptr, &previousType, nullptr, &size) == ERROR_SUCCESS)
        {
            previous.resize (size);
            hadPrevious = RegQueryValueExW (shellFolders, valueName, nullptr, &previousType, previous.data(), &size) == ERROR_SUCCESS;
            previous.resize (size);
        }

        const auto bytes = static_cast<DWORD> ((path.size() + 1) * sizeof (wchar_t));
        active = RegSetValueExW (shellFolders, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*> (path.c_str()), bytes) == ERROR_SUCCESS;
    }

    ~DocumentsFolderRedirect()
    {
        if (shellFolders == nullptr)
            return;
        if (active)
        {
            if (hadPrevious)
                RegSetValueExW (shellFolders, valueName, 0, previousType, previous.data(), static_cast<DWORD> (previous.size()));
            else
                RegDeleteValueW (shellFolders, valueName);
        }
        RegCloseKey (shellFolders);
    }

    DocumentsFolderRedirect (const DocumentsFolderRedirect&) = delete;
    DocumentsFolderRedirect& operator= (const DocumentsFolderRedirect&) = delete;

    bool isActive() const noexcept { return active; }

private:
    static constexpr const wchar_t* valueName = L"Personal";

    HKEY shellFolders = nullptr;
    bool hadPrevious = false;
    DWORD previousType = REG_EXPAND_SZ;
    std::vector<BYTE> previous;
    bool active = false;
};

#endif
