# The sources of platform/kit/, one a line; a .cpp of this folder missing here stops the configure.
set(sources
  CrashReporter.cpp
  CredentialStore.cpp
  FileCredentialStore.cpp
  MemoryCredentialStore.cpp
  MoviePlayerController.cpp
  PhotoAlbum.cpp
  PopoverBackdrop.cpp
  PopoverController.cpp
  PopoverView.cpp
  ProgressPanel.cpp
  RoundProgressView.cpp
  TextToast.cpp
  UsageStatistics.cpp
)
