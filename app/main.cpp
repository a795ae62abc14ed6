/*
 * Passes the command-line arguments to Pelotrix::App::Main and returns its result as the exit
 * code.
 */
#include "app/CommandLine.h"

int main(int argc, char** argv) {
    return Pelotrix::App::Main(argc, argv);
}
