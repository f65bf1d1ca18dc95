#pragma once

// Makes the application and its delegate of the named class (see ApplicationDelegates),
// launches it and runs the main run loop, in a window where the arguments ask for one. With
// "--script FILE" among the arguments, runs the automation script instead and returns its
// outcome. principalClassName is accepted for the framework's shape; only the platform's
// application class exists.
int UIApplicationMain(int argc, char** argv, const char* principalClassName,
                      const char* delegateClassName);
