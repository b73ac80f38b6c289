#pragma once
// One Java VM per test process (a VM cannot be created twice in one process), started before
// the first test with -Xcheck:jni and the host classes of LUMERATH_JAVA_HOST_JAR on its class
// path, with the bridge loaded through System.load as a phone host loads it. Everything the VM
// prints is kept; the run fails at its end if the VM printed a warning.

#include <jni.h>

#include <string>
#include <vector>

namespace jvm_test {

// The environment of the test thread (the one that created the VM).
JNIEnv* env();

// The calls the Java host recorded since the last take, oldest first ("method|arg|arg").
std::vector<std::string> takeCalls();

// Calls a static void method of a host class, e.g. ("com/zorvelink/support/ZVSupport",
// "setCarrier", "(I)V", 3). The test fails when the method is missing or throws.
void callStatic(const char* className, const char* method, const char* signature, ...);

// A new Java byte array with these bytes; the caller deletes the local reference.
jbyteArray byteArray(const std::string& bytes);

// The hex of the bytes, lower case, as the Java host records texts.
std::string hex(const std::string& bytes);

// Everything the VM printed so far.
std::string jvmOutput();

}  // namespace jvm_test
