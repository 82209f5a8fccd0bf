/*
** wine_path.cpp -- a Unix path as Wine shows it.  See wine_path.h.
*/
#include "wine_path.h"

std::string WinePath(const std::string& path)
{
    if (path.empty() || path[0] != '/')
        return path;
    std::string result = "Z:" + path;
    for (char& c : result)
        if (c == '/')
            c = '\\';
    return result;
}
