# zephra_find_jni(): finds the JDK's jni.h and libjvm (JNI_FOUND, JNI_INCLUDE_DIRS,
# JNI::JVM). Without JAVA_HOME the JDK of the `javac` on the PATH is used.
macro(zephra_find_jni)
  if(NOT JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
    find_program(ZEPHRA_JAVAC javac)
    if(ZEPHRA_JAVAC)
      file(REAL_PATH ${ZEPHRA_JAVAC} _zephra_javac)
      get_filename_component(_zephra_java_bin ${_zephra_javac} DIRECTORY)
      get_filename_component(JAVA_HOME ${_zephra_java_bin} DIRECTORY)
    endif()
  endif()
  find_package(JNI COMPONENTS JVM)
endmacro()
