#pragma once

// The addresses the stand-in answers, relative to http://127.0.0.1:PORT.
namespace StandinPaths {
// The challenge scripts live under this folder, e.g. /mobservice/Challenge.php.
inline constexpr const char* kServiceRoot = "/mobservice/";
inline constexpr const char* kActivity = "/mobservice/activity.php";
inline constexpr const char* kSso = "/SSO.ashx";
inline constexpr const char* kPoints = "/yerapi/info/IntergralSys.ashx";
inline constexpr const char* kStoreLookup = "/store/lookup";
inline constexpr const char* kStorePage = "/store/app";
// The page an activity record links to; the client adds the pupil's id and password.
inline constexpr const char* kActivityPage = "/activity/page";
// Activity pictures, question preview pictures and question videos.
inline constexpr const char* kMedia = "/media/";
}  // namespace StandinPaths
